// MusicPlayer for the web: the music loops through Web Audio. Browsers let a page's
// audio start only after a press or a key, and the page downloads the music behind the
// title: the playing starts once both have come.
#include "platform/music_player.h"

#include <emscripten.h>

#include <memory>

// The page's audio lives in Module.plasmoriaAudio: the AudioContext (made on the first
// press), the decoded music and its gain, the chimes by file name (platform/web/chime_player.cpp),
// and what waits for the context. Tests read it to see the context running.
EM_JS(void, webAudioInit, (), {
    const audio = Module.plasmoriaAudio = Module.plasmoriaAudio || {};
    if (audio.listening) return;
    audio.listening = true;
    // A press lets a page start its audio only while the browser counts it as the
    // player's (a touch counts when it ends): before then a context would stay silent.
    const events = ['pointerdown', 'pointerup', 'keydown'];
    const start = () => {
        if (navigator.userActivation && !navigator.userActivation.isActive) return;
        for (const type of events) window.removeEventListener(type, start, true);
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
    for (const type of events) window.addEventListener(type, start, true);
});

// The bytes of a packaged file once the page has it (Module.plasmoriaWhenFile, which
// platform/web/page.js offers: the sounds arrive after the title); null for a file it never has.
// Decodes and loops the file once the context exists and the file has arrived, rising
// from silence over fadeInMs.
EM_JS(void, webAudioPlay, (const char* path, int fadeInMs), {
    const audio = Module.plasmoriaAudio = Module.plasmoriaAudio || {};
    const name = UTF8ToString(path);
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
            err('plasmoria: no music: cannot read ' + name);
            return;
        }
        const startMusic = () => {
            const context = audio.context;
            context.decodeAudioData(bytes.slice().buffer).then((buffer) => {
                if (audio.source) audio.source.stop();
                audio.music = buffer;
                audio.gain = context.createGain();
                audio.gain.connect(context.destination);
                audio.gain.gain.setValueAtTime(0, context.currentTime);
                // Muted or paused meanwhile, it starts silent and waits for webAudioSetAudible.
                if (audio.audible !== false) {
                    audio.gain.gain.linearRampToValueAtTime(1, context.currentTime + fadeInMs / 1000);
                }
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
});

// The music's gain falls to silence, or rises again, over ms. The source plays on under
// a silent gain: a web page's music has no position to come back to otherwise, and the
// page suspends the whole context when its tab is hidden.
EM_JS(void, webAudioSetAudible, (int on, int ms), {
    const audio = Module.plasmoriaAudio = Module.plasmoriaAudio || {};
    audio.audible = !!on;
    if (!audio.gain) return;
    const now = audio.context.currentTime;
    const gain = audio.gain.gain;
    gain.cancelScheduledValues(now);
    gain.setValueAtTime(gain.value, now);
    gain.linearRampToValueAtTime(on ? 1 : 0, now + ms / 1000);
});

// The music itself lives in the page (Module.plasmoriaAudio).
struct MusicPlayer::State {
    bool opened = false;  // the page's audio is set up
    bool audible = true;  // heard, or faded out
};

MusicPlayer::MusicPlayer() : state(std::make_unique<State>()) {}

MusicPlayer::~MusicPlayer() = default;  // the page's AudioContext outlives the game

void MusicPlayer::init() {
    if (state->opened) return;
    webAudioInit();
    state->opened = true;
}

void MusicPlayer::play(const char* path) {
    if (!state->opened) return;
    webAudioPlay(path, fadeInMs);
}

void MusicPlayer::setAudible(bool on) {
    if (on == state->audible) return;
    state->audible = on;
    webAudioSetAudible(on ? 1 : 0, on ? fadeInMs : fadeOutMs);
}
