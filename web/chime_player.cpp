// ChimePlayer for the web: the sound is decoded through Web Audio once the page's audio
// has started (web/music_player.cpp), and each chime is a new source beside the music.
#include "app/chime_player.h"

#include <emscripten.h>

namespace {
constexpr double chimeVolume = 0.75;  // 0 .. 1, soft beside the music, as on the desktop

// Stands for the decoded sound, which lives in the page: loaded() only asks whether
// there is one, and the web's chime is never freed.
char decodedSound;
}  // namespace

// Reads the file from the packaged data; true when it could be read. The decoding waits
// for the AudioContext, which exists only after the first press.
EM_JS(int, webChimeLoad, (const char* path, double volume), {
    const audio = Module.plasmoriaAudio = Module.plasmoriaAudio || {};
    const name = UTF8ToString(path);
    let bytes;
    try {
        bytes = FS.readFile(name);
    } catch (e) {
        err('plasmoria: cannot load ' + name + ': no such file');
        return 0;
    }
    audio.chimeVolume = volume;
    audio.startChime = () => {
        const data = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        audio.context.decodeAudioData(data).then(
            (buffer) => { audio.chime = buffer; },
            () => err('plasmoria: cannot load ' + name + ': not a sound this browser decodes'));
    };
    if (audio.context) audio.startChime();
    return 1;
});

// Before the first press, or while the sound is still decoding, a chime is skipped.
EM_JS(void, webChimePlay, (), {
    const audio = Module.plasmoriaAudio;
    if (!audio || !audio.context || !audio.chime) return;
    const gain = audio.context.createGain();
    gain.gain.value = audio.chimeVolume;
    gain.connect(audio.context.destination);
    const source = audio.context.createBufferSource();
    source.buffer = audio.chime;
    source.connect(gain);
    source.start();
});

ChimePlayer& ChimePlayer::instance() {
    static ChimePlayer player;
    return player;
}

void ChimePlayer::load(const char* path) {
    if (path == nullptr || webChimeLoad(path, chimeVolume) == 0) return;
    chunk = reinterpret_cast<Mix_Chunk*>(&decodedSound);
}

void ChimePlayer::play() {
    if (chunk == nullptr) return;
    webChimePlay();
}
