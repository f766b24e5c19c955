// ChimePlayer for the web: each sound is decoded through Web Audio once the page's audio
// has started (platform/web/music_player.cpp), and each chime is a new source beside the music.
#include "platform/chime_player.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "render/say_line.h"

namespace {
constexpr double chimeVolume = 0.75;  // 0 .. 1, soft beside the music, as on the desktop
}  // namespace

// The decoded sound lives in the page, under the file's name; the web's sounds are never freed.
struct ChimePlayer::State {
    std::string name;  // the file loaded, "" before
};

ChimePlayer::ChimePlayer() : state(std::make_unique<State>()) {}

// Decodes the file once the page has it (platform/web/page.js downloads the sounds after the
// pictures) and the AudioContext exists, which is only after the first press.
EM_JS(void, webChimeLoad, (const char* path, double volume), {
    const audio = Module.plasmoriaAudio = Module.plasmoriaAudio || {};
    audio.sounds = audio.sounds || {};
    audio.whenStarted = audio.whenStarted || [];
    const name = UTF8ToString(path);
    audio.chimeVolume = volume;
    const whenFile = Module.plasmoriaWhenFile || ((file, use) => {
        let bytes = null;
        try {
            bytes = FS.readFile(file);
        } catch (error) {
            // No such file: null says so.
        }
        use(bytes);
    });
    whenFile(name, (bytes) => {
        if (!bytes) {
            err('plasmoria: cannot load ' + name + ': no such file');
            return;
        }
        const decode = () => {
            audio.context.decodeAudioData(bytes.slice().buffer).then(
                (buffer) => { audio.sounds[name] = buffer; },
                () => err('plasmoria: cannot load ' + name + ': not a sound this browser decodes'));
        };
        if (audio.context) {
            decode();
        } else {
            audio.whenStarted.push(decode);
        }
    });
});

// Before the first press, or while the sound is still decoding, a chime is skipped.
EM_JS(void, webChimePlay, (const char* path), {
    const audio = Module.plasmoriaAudio;
    const buffer = audio && audio.sounds && audio.sounds[UTF8ToString(path)];
    if (!audio.context || !buffer) return;
    const gain = audio.context.createGain();
    gain.gain.value = audio.chimeVolume;
    gain.connect(audio.context.destination);
    const source = audio.context.createBufferSource();
    source.buffer = buffer;
    source.connect(gain);
    source.start();
});

ChimePlayer::~ChimePlayer() = default;  // the page keeps the decoded sound

void ChimePlayer::load(const char* path) {
    if (path == nullptr) {
        sayLine("cannot load (no file): no such file");
        return;
    }
    webChimeLoad(path, chimeVolume);
    state->name = path;
}

bool ChimePlayer::loaded() const { return !state->name.empty(); }

void ChimePlayer::play() {
    if (state->name.empty()) return;
    webChimePlay(state->name.c_str());
}
