// MusicPlayer for the web: the music loops through Web Audio. Browsers let a page's
// audio start only after a click or a key, so the file is read at once and the
// playing starts with the first press on the page.
#include "platform/music_player.h"

#include <emscripten.h>

#include <cstdio>
#include <vector>

#include "platform/web/packaged_file.h"

// The page's audio lives in Module.plasmoriaAudio: the AudioContext (made on the first
// press), the decoded music and its gain, the chimes by file name (platform/web/chime_player.cpp),
// and what waits for the context. Tests read it to see the context running.
EM_JS(void, webAudioInit, (), {
    const audio = Module.plasmoriaAudio = Module.plasmoriaAudio || {};
    if (audio.listening) return;
    audio.listening = true;
    const start = () => {
        window.removeEventListener('mousedown', start, true);
        window.removeEventListener('keydown', start, true);
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) {
            err('plasmoria: no sound: this browser has no Web Audio');
            return;
        }
        audio.context = new Context();
        audio.context.resume();
        for (const started of audio.whenStarted || []) started();
        audio.whenStarted = [];
    };
    window.addEventListener('mousedown', start, true);
    window.addEventListener('keydown', start, true);
});

// Keeps a copy of the file's bytes now; decodes and loops them once the context exists,
// rising from silence over fadeInMs.
EM_JS(void, webAudioPlay, (const char* path, const unsigned char* data, int length, int fadeInMs), {
    const audio = Module.plasmoriaAudio = Module.plasmoriaAudio || {};
    const name = UTF8ToString(path);
    const bytes = HEAPU8.slice(data, data + length);
    const startMusic = () => {
        const context = audio.context;
        context.decodeAudioData(bytes.slice().buffer).then((buffer) => {
            if (audio.source) audio.source.stop();
            audio.music = buffer;
            audio.gain = context.createGain();
            audio.gain.connect(context.destination);
            audio.gain.gain.setValueAtTime(0, context.currentTime);
            audio.gain.gain.linearRampToValueAtTime(1, context.currentTime + fadeInMs / 1000);
            audio.source = context.createBufferSource();
            audio.source.buffer = buffer;
            audio.source.loop = true;
            audio.source.connect(audio.gain);
            audio.source.start();
        }, () => err('plasmoria: no music: cannot decode ' + name));
    };
    if (audio.context) {
        startMusic();
    } else {
        audio.whenStarted = audio.whenStarted || [];
        audio.whenStarted.push(startMusic);
    }
});

MusicPlayer::~MusicPlayer() = default;  // the page's AudioContext outlives the game

void MusicPlayer::init() {
    if (output != Output::NotTried) return;
    webAudioInit();
    output = Output::Open;
}

void MusicPlayer::play(const char* path) {
    if (output != Output::Open) return;
    const std::vector<unsigned char> bytes = readPackagedFile(path);
    if (bytes.empty()) {
        std::fprintf(stderr, "plasmoria: no music: cannot read %s\n", path);
        return;
    }
    webAudioPlay(path, bytes.data(), static_cast<int>(bytes.size()), fadeInMs);
}
