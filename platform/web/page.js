// The game's page around the canvas: it downloads the code and the data in the order the
// game needs them (the title first), shows how far that has come and what failed, feeds
// the pointer and the page's buttons to the game (platform/web/main.cpp), pauses a hidden tab,
// asks a phone held upright to turn, and installs the service worker (sw.js).
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  const files = JSON.parse($('plasmoria-files').textContent);
  // A coarse pointer (a finger) gets the screens that speak of taps.
  const coarse = matchMedia('(pointer: coarse)').matches;
  const input = coarse ? 'touch' : 'mouse';
  // The input in use, a finger or else a mouse and keys: the game's words follow it
  // (plasmoriaTouch), from the coarse pointer's guess until the player's first press or key.
  let touching = coarse;
  const inputUsed = (touch) => {
    if (touch === touching) return;
    touching = touch;
    if (Module.calledRun === true) Module._plasmoriaTouch(touch ? 1 : 0);
  };
  window.addEventListener('pointerdown', (event) => inputUsed(event.pointerType === 'touch'), true);
  window.addEventListener('keydown', (event) => { if (!['Tab', 'Enter', ' '].includes(event.key)) inputUsed(false); }, true);

  // The canvas's pixels are its CSS size times the device pixel ratio (at most 2), so that
  // a sharp screen shows a sharp picture; the pointer maps through them (canvasPoint). A
  // picture pixel over 1.5 canvas pixels or more (in area) is drawn from the 2x set of pictures
  // (render/picture_scale.h): the page downloads that set, in place of the 1x pictures it
  // stands for, only then. The canvas is measured shown, unseen, as it will be laid out.
  const canvasPixels = () => {
    const hidden = canvas.hidden;
    canvas.style.visibility = 'hidden';
    canvas.hidden = false;
    const box = canvas.getBoundingClientRect();
    canvas.hidden = hidden;
    canvas.style.visibility = '';
    const ratio = Math.min(window.devicePixelRatio || 1, 2);
    return { width: Math.max(1, Math.round(box.width * ratio)), height: Math.max(1, Math.round(box.height * ratio)) };
  };
  const pixels = canvasPixels();
  canvas.width = pixels.width;
  canvas.height = pixels.height;
  const pictureScale = Math.min(pixels.width / 1024, pixels.height / 768) ** 2 >= 1.5 ? 2 : 1;
  window.plasmoriaPictureScale = pictureScale;
  const finer = new Set(files.entries.filter((entry) => entry.scale === 2 && (!entry.input || entry.input === input))
    .map((entry) => entry.path.replace('/2x/', '/')));
  const inSet = (entry) => (entry.scale || 1) === pictureScale || (pictureScale === 2 && !entry.scale && !finer.has(entry.path));

  // The loading ends with one of these: the title's poster gives way to it.
  const show = (id) => {
    for (const panel of ['loading', 'no-webgl', 'ended']) $(panel).hidden = panel !== id;
    $('poster').hidden = true;
  };

  // ------------------------------------------------------------------ downloads

  // Each file once: the code, then the title's picture, then the other pictures, then
  // the sounds. A stage starts when the one before it is in, so that the title gets the
  // whole link. {path, url, bytes, stage, input}; a file with an input is the variant
  // for that input only.
  const wanted = files.entries.filter((entry) => (!entry.input || entry.input === input) && inSet(entry));
  const stages = ['title', 'pictures', 'sounds'];
  const totalBytes = wanted.reduce((sum, entry) => sum + entry.bytes, 0);
  const got = new Map();       // url -> bytes received so far (of the latest attempt)
  const arrived = new Set();   // urls downloaded whole, of the expected size
  const failures = new Map();  // url -> why it failed, until the next try
  const downloads = new AbortController();  // stops them all when the page cannot play
  const stageDone = new Map(); // stage -> promise that resolves once all its files are in

  const megabytes = (bytes) => (bytes / 1e6).toFixed(1);
  const showProgress = () => {
    let done = 0;
    for (const bytes of got.values()) done += bytes;
    const share = Math.min(100, Math.floor(100 * done / totalBytes));
    $('progress-fill').style.width = share + '%';
    $('progress-text').textContent = `Loading ${share} % · ${megabytes(done)} of ${megabytes(totalBytes)} MB`;
    $('progress').setAttribute('aria-valuenow', String(share));
  };

  // One file, its bytes counted as they come; rejects with a sentence that names it.
  async function download(entry) {
    got.set(entry.url, 0);
    showProgress();
    let response;
    try {
      response = await fetch(entry.url, { signal: downloads.signal });
    } catch (error) {
      throw new Error(`${entry.path} could not be downloaded: the server cannot be reached.`);
    }
    if (!response.ok) throw new Error(`${entry.path} could not be downloaded: the server answered ${response.status}.`);
    const bytes = new Uint8Array(entry.bytes);
    let length = 0;
    try {
      const reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        if (length + value.length > bytes.length) throw new RangeError();
        bytes.set(value, length);
        length += value.length;
        got.set(entry.url, length);
        showProgress();
      }
    } catch (error) {
      length = -1;
    }
    if (length !== entry.bytes) {
      got.set(entry.url, 0);
      showProgress();
      throw new Error(`${entry.path} could not be downloaded: the download was cut short.`);
    }
    return bytes;
  }

  // Downloads what the stage still lacks; resolves once all of it is in, or offers to
  // try again, naming what failed.
  function runStage(stage) {
    return new Promise((resolve) => {
      const attempt = async () => {
        const missing = wanted.filter((entry) => entry.stage === stage && !arrived.has(entry.url));
        await Promise.all(missing.map(async (entry) => {
          try {
            const bytes = await download(entry);
            arrived.add(entry.url);
            failures.delete(entry.url);
            deliver(entry, bytes);
          } catch (error) {
            failures.set(entry.url, error.message);
          }
        }));
        if (downloads.signal.aborted) return;
        if (failures.size === 0) {
          resolve();
          return;
        }
        $('fetch-error-text').textContent = [...failures.values()].join(' ');
        $('fetch-error').hidden = false;
        $('retry').onclick = () => {
          $('fetch-error').hidden = true;
          failures.clear();
          attempt();
        };
        $('retry').focus();
      };
      attempt();
    });
  }

  // ------------------------------------------------------------------ the game's module

  const written = new Set();          // data paths in the game's file system
  const waiting = new Map();          // data path -> callbacks waiting for its bytes
  const expected = new Set(wanted.filter((entry) => entry.path.includes('/')).map((entry) => entry.path));
  let fileSystem = null;              // the module's FS, once the runtime has one

  // What an arrived file is for: the code runs, the wasm waits for the runtime to ask
  // for it, and a data file goes into the game's file system, where the game reads it
  // by its own path.
  let wasmArrived;
  const wasmBytes = new Promise((resolve) => { wasmArrived = resolve; });
  let fileSystemReady;
  const fsReady = new Promise((resolve) => { fileSystemReady = resolve; });
  function deliver(entry, bytes) {
    if (entry.kind === 'script') {
      // The game's code runs only where it can draw.
      webGLChecked.then((has) => {
        if (!has) return;
        const tag = document.createElement('script');
        tag.src = URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
        document.body.appendChild(tag);
      });
      return;
    }
    if (entry.kind === 'wasm') {
      wasmArrived(bytes);
      return;
    }
    fsReady.then(() => {
      const folder = entry.path.slice(0, entry.path.lastIndexOf('/'));
      fileSystem.mkdirTree('/' + folder);
      fileSystem.writeFile('/' + entry.path, bytes);
      written.add(entry.path);
      for (const callback of waiting.get(entry.path) || []) callback(bytes);
      waiting.delete(entry.path);
    });
  }

  let ended = false;   // the player ended the stream (the bar's end button): the page offers another
  let paused = false;  // the page holds play, its tab having been hidden (P's pause is the game's own)
  // A toggle button of the bar, pressed while its state is on; written only when it changes.
  const showPressed = (button, on) => {
    if (button.getAttribute('aria-pressed') !== String(on)) button.setAttribute('aria-pressed', String(on));
  };
  // The game's exported functions exist as soon as its code has run, but answer only once
  // its runtime has started (main has run); after the stream has ended, until the next.
  const gameRuns = () => Module.calledRun === true && !ended;
  var Module = window.Module = {
    canvas,
    // The wasm comes through the page's own download, counted in the bar.
    instantiateWasm(imports, receive) {
      wasmBytes.then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module));
      return {};
    },
    preRun: [() => {
      fileSystem = Module.FS;
      fileSystemReady();
    }],
    // The music and chimes (platform/web/music_player.cpp, platform/web/chime_player.cpp) ask for their
    // file's bytes; they come when the file has arrived, or null for a file the page
    // never downloads.
    plasmoriaWhenFile(path, callback) {
      const name = path.replace(/^\.?\//, '');
      if (written.has(name)) callback(fileSystem.readFile('/' + name));
      else if (!expected.has(name)) callback(null);
      else waiting.set(name, [...(waiting.get(name) || []), callback]);
    },
    onFirstFrame() {
      Module._plasmoriaTouch(touching ? 1 : 0);
      requestAnimationFrame(() => tellTextSize());
      show('canvas');
      canvas.hidden = false;
      $('controls').hidden = false;
      askToTurn();
      canvas.focus();
      window.plasmoriaFirstFrameMs = performance.now();
    },
    // A replay linked in the address (#replay=), checked in the page: its one line,
    // "verified: ..." or "does not verify: why" (platform/web/main.cpp).
    onReplayVerdict(line) {
      const verdict = $('replay-verdict');
      verdict.textContent = line;
      verdict.hidden = false;
    },
    // A finished run's share text (platform/web/shell.cpp): the bar's Share button offers it.
    onShareOffered() {
      $('share').hidden = false;
    },
    onNoWebGL() {
      show('no-webgl');
    },
    // Each frame, whether play is paused and the sound muted (platform/web/main.cpp): the
    // bar's Pause and Mute buttons show it as pressed.
    onControls(playPaused, muted, notebookOpen) {
      showPressed($('pause'), playPaused || paused);
      showPressed($('mute'), muted);
      showPressed($('notebook'), notebookOpen);
      // The notebook's own buttons for a finger; keys and a click serve the others.
      const shown = notebookOpen && touching;
      if (shown !== !$('notebook-buttons').hidden) {
        $('notebook-buttons').hidden = !shown;
        if (shown) placeNotebookButtons();
      }
    },
    // The game's own failures reach the console as errors. Emscripten's notices that
    // its GL emulation is in use say nothing to a player, and are dropped.
    printErr(text) {
      if (!text.startsWith('WARNING: using emscripten GL ')) console.error(text);
    },
  };

  // The stages one after another, the first at once; the game shows the title once its
  // stage is in (Module.plasmoriaTitleIn), and sets up once the pictures are. The icons
  // and the web manifest (and the manifest's icons, which the browser fetches) wait for
  // the title too, so that it gets the whole link.
  function load() {
    let previous = runStage(stages[0]);
    stageDone.set(stages[0], previous);
    for (const stage of stages.slice(1)) {
      previous = previous.then(() => runStage(stage));
      stageDone.set(stage, previous);
    }
    stageDone.get('title').then(() => fsReady).then(() => {
      Module.plasmoriaTitleIn = true;
      document.querySelector('link[rel=icon]').href = files.icon;
      const manifest = document.createElement('link');
      manifest.rel = 'manifest';
      manifest.href = files.manifest;
      document.head.appendChild(manifest);
    });
    stageDone.get('pictures').then(() => fsReady).then(() => { Module.plasmoriaPicturesIn = true; });
    stageDone.get('sounds').then(() => { $('progress').hidden = true; });
  }

  // ------------------------------------------------------------------ pointer

  // Where a page point lies on the canvas, in its own pixels (the page's CSS scales it).
  const canvasPoint = (event) => {
    const box = canvas.getBoundingClientRect();
    const x = (event.clientX - box.left) * canvas.width / box.width;
    const y = (event.clientY - box.top) * canvas.height / box.height;
    return { x, y, on: x >= 0 && y >= 0 && x < canvas.width && y < canvas.height };
  };
  const press = 0, release = 1, move = 2;
  const tell = (kind, button, event) => {
    if (paused || !gameRuns()) return;
    const point = canvasPoint(event);
    Module._plasmoriaPointer(kind, button, point.x, point.y, point.on ? 1 : 0);
  };
  // One pointer at a time (the first finger); its buttons as the game numbers them.
  let heldBy = null;
  canvas.addEventListener('pointerdown', (event) => {
    event.preventDefault();
    if (!event.isPrimary || (heldBy !== null && heldBy !== event.pointerId)) return;
    heldBy = event.pointerId;
    canvas.setPointerCapture(event.pointerId);
    tell(press, event.button, event);
  });
  window.addEventListener('pointermove', (event) => {
    if (heldBy !== null && event.pointerId !== heldBy) return;
    // A second mouse button pressed or released during a drag comes as a move.
    if (event.button >= 0) tell((event.buttons & (1 << [0, 2, 1][event.button])) ? press : release, event.button, event);
    tell(move, 0, event);
  });
  const letGo = (event) => {
    if (event.pointerId !== heldBy) return;
    if (event.buttons === 0) heldBy = null;
    tell(release, Math.max(event.button, 0), event);
  };
  window.addEventListener('pointerup', letGo);
  window.addEventListener('pointercancel', letGo);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // The game's keys never scroll or leave the page; a question's Escape closes it.
  window.addEventListener('keydown', (event) => {
    const within = (selector) => event.target instanceof Element && event.target.closest(selector) !== null;
    if (within('dialog')) return;
    if (event.key === 'Escape' || (event.key === ' ' && !within('button'))) event.preventDefault();
  });

  // ------------------------------------------------------------------ the notebook's buttons

  // Beside the page, where the tab leaves room (a column left of the picture, or a row
  // under the bar when upright), so that they cover none of it; over its foot otherwise.
  function placeNotebookButtons() {
    const group = $('notebook-buttons');
    const style = group.style;
    for (const side of ['left', 'top', 'bottom', 'transform', 'flexDirection']) style[side] = '';
    const box = canvas.getBoundingClientRect();
    const bar = $('controls').getBoundingClientRect();
    const row = group.getBoundingClientRect();
    style.flexDirection = 'column';
    const column = group.getBoundingClientRect();
    const gap = 6;
    if (box.left >= column.width + gap + 2) {
      style.left = `${box.left - column.width - gap}px`;
      style.top = `${box.top + (box.height - column.height) / 2}px`;
      style.bottom = 'auto';
      style.transform = 'none';
      return;
    }
    style.flexDirection = '';
    const below = Math.max(box.bottom, bar.bottom);
    if (window.innerHeight - below >= row.height + 2 * gap) {
      style.top = `${below + gap}px`;
      style.bottom = 'auto';
    }
  }
  window.addEventListener('resize', () => { if (!$('notebook-buttons').hidden) placeNotebookButtons(); });

  // ------------------------------------------------------------------ the end of a stream

  // The bar's end button asks first; the stream ends only on "End it". While the question
  // is open the frames stop (Escape or "Keep playing" closes it and play goes on as it
  // was). The end leaves the page as it is: "Play again" starts a new stream from what
  // the page already holds, with nothing downloaded.
  const question = $('end-question');
  $('end-stream').addEventListener('click', () => {
    if (!gameRuns() || question.open) return;
    Module._plasmoriaPause();
    question.showModal();
  });
  question.addEventListener('close', () => {
    if (question.returnValue === 'end') {
      question.returnValue = '';
      return;
    }
    if (gameRuns() && !paused) Module._plasmoriaResume();
    canvas.focus();
  });
  $('end-no').addEventListener('click', () => question.close());
  $('end-yes').addEventListener('click', () => {
    question.close('end');
    if (Module._plasmoriaEndStream() !== 1) {
      Module._plasmoriaResume();
      return;
    }
    ended = true;
    const audio = Module.plasmoriaAudio;
    if (audio && audio.context && audio.context.state === 'running') audio.context.suspend();
    canvas.hidden = true;
    $('controls').hidden = true;
    $('paused').hidden = true;
    $('notebook-buttons').hidden = true;
    askToTurn();
    show('ended');
    $('again').focus();
  });
  $('again').addEventListener('click', () => {
    ended = false;
    paused = false;
    show(null);
    canvas.hidden = false;
    $('controls').hidden = false;
    askToTurn();
    const audio = Module.plasmoriaAudio;
    if (audio && audio.context && audio.context.state === 'suspended') audio.context.resume();
    Module._plasmoriaPlayAgain();
    canvas.focus();
  });
  // The system's share sheet where there is one (a phone), the clipboard otherwise.
  $('share').addEventListener('click', () => {
    const text = Module.plasmoriaShareText;
    if (!text) return;
    if (navigator.share) navigator.share({ text }).catch(() => {});
    else if (navigator.clipboard) navigator.clipboard.writeText(text).catch(() => {});
  });

  // A new CSS size (the tab resized, full screen) gives the canvas new pixels, and the
  // game fits its picture into them (plasmoriaResize).
  window.addEventListener('resize', () => {
    const now = canvasPixels();
    if (now.width === canvas.width && now.height === canvas.height) return;
    canvas.width = now.width;
    canvas.height = now.height;
    if (gameRuns()) Module._plasmoriaResize(now.width, now.height);
  });

  // ------------------------------------------------------------------ controls

  // The bar's buttons (and the notebook's) give the game their key, through the same handler as the keyboard
  // (plasmoriaKey): each does what its key does. Full screen is the page's own (the
  // browser's F11 is its own too), so that the bar stays beside the picture.
  for (const button of document.querySelectorAll('button[data-key]')) {
    button.addEventListener('click', (event) => {
      if (!gameRuns()) return;
      Module._plasmoriaKey(Number(button.dataset.key));
      // After a click the keys go to the game again, not to the button.
      if (event.detail > 0) canvas.focus();
    });
  }
  $('full-screen').addEventListener('click', (event) => {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    if (event.detail > 0) canvas.focus();
  });
  // However full screen came or went (this button, F11 through the game, the browser's Escape).
  document.addEventListener('fullscreenchange', () => showPressed($('full-screen'), document.fullscreenElement !== null));
  const hideControls = (hidden) => {
    document.body.classList.toggle('controls-hidden', hidden);
    $('hide-controls').setAttribute('aria-expanded', String(!hidden));
    $('hide-controls').setAttribute('aria-label', hidden ? 'Show the controls' : 'Hide the controls');
    try {
      localStorage.setItem('plasmoria-controls-hidden', hidden ? '1' : '');
    } catch (error) {
      // A page without storage forgets the choice.
    }
  };
  $('hide-controls').addEventListener('click', () => hideControls(!document.body.classList.contains('controls-hidden')));
  try {
    if (localStorage.getItem('plasmoria-controls-hidden')) hideControls(true);
  } catch (error) {
    // As above.
  }

  // ------------------------------------------------------------------ small pictures

  // Every text the game writes keeps capitals at least 6.5 CSS pixels high (9 for the
  // whole line) however small the picture shows, with a little to spare for rounding:
  // the game is told the least height in its own pixels whenever the canvas's size changes.
  const leastCapitalsCss = 6.6;
  const tellTextSize = () => {
    const shown = canvas.getBoundingClientRect().width;
    if (!gameRuns() || shown <= 0) return;
    Module._plasmoriaLeastText(leastCapitalsCss * canvas.width / shown);
  };
  new ResizeObserver(tellTextSize).observe(canvas);

  // ------------------------------------------------------------------ portrait

  // A phone held upright shows the picture small: the page asks to turn it, over the
  // dimmed picture, and plays on after a tap.
  const upright = matchMedia('(orientation: portrait)');
  let turnDismissed = false;
  function askToTurn() {
    $('turn').hidden = !(coarse && upright.matches && !turnDismissed && !ended && !canvas.hidden);
  }
  upright.addEventListener('change', askToTurn);
  const dismissTurn = (event) => {
    event.preventDefault();
    turnDismissed = true;
    askToTurn();
    canvas.focus();
  };
  $('turn').addEventListener('pointerdown', dismissTurn);
  $('turn-dismiss').addEventListener('click', dismissTurn);

  // ------------------------------------------------------------------ a hidden tab

  // A hidden tab pauses: the audio is suspended and play stops (plasmoriaPause); both go
  // on only on the player's press.
  let audioHeld = false;
  const goOn = () => {
    if (paused) {
      paused = false;
      $('paused').hidden = true;
      if (gameRuns()) Module._plasmoriaResume();
    }
    if (audioHeld) {
      audioHeld = false;
      const audio = Module.plasmoriaAudio;
      if (audio && audio.context && audio.context.state === 'suspended') audio.context.resume();
    }
  };
  document.addEventListener('visibilitychange', () => {
    if (!gameRuns() || document.visibilityState !== 'hidden') return;
    const audio = Module.plasmoriaAudio;
    if (audio && audio.context && audio.context.state === 'running') {
      audio.context.suspend();
      audioHeld = true;
    }
    if (!paused) {
      paused = Module._plasmoriaPause() === 1;
      // Off play (the title, the instructions) nothing moves: the frames go on.
      if (!paused) Module._plasmoriaResume();
    }
    $('paused').hidden = !paused;
    // The frames stop with the pause: the bar shows it at once.
    if (paused) showPressed($('pause'), true);
  });
  $('paused').addEventListener('pointerdown', (event) => {
    event.preventDefault();
    goOn();
  });
  $('go-on').addEventListener('click', () => {
    goOn();
    canvas.focus();
  });
  // Any other press of the player's lets the audio go on (the title's, say); a key
  // while paused only goes on.
  window.addEventListener('pointerdown', () => { if (!paused) goOn(); }, true);
  window.addEventListener('keydown', (event) => {
    if (!paused) {
      goOn();
    } else if (event.key !== 'Tab') {
      event.preventDefault();
      event.stopImmediatePropagation();
      goOn();
    }
  }, true);

  // ------------------------------------------------------------------ offline
  // The service worker (sw.js) is registered once the page has every file, so that its
  // first install finds them in the browser's cache. A new build's worker keeps every file
  // before it takes over and then says "updated": the badge shows until the first press.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) return;
    navigator.serviceWorker.addEventListener('message', (event) => {
      if (event.data && event.data.updated) $('updated').hidden = false;
    });
    // The worker keeps the files this page uses: its input's screens and its set of pictures.
    window.plasmoriaKeptFiles = wanted.map((entry) => entry.url);
    const keep = encodeURIComponent(window.plasmoriaKeptFiles.join(','));
    stageDone.get('sounds').then(() => navigator.serviceWorker.register(`sw.js?keep=${keep}`))
      .then(() => navigator.serviceWorker.ready)
      .then(() => { window.plasmoriaKept = files.build; })
      .catch(() => {});
    for (const type of ['pointerdown', 'keydown']) window.addEventListener(type, () => { $('updated').hidden = true; }, true);
  }

  // The downloads start at once; a browser's first WebGL context can take a while
  // (SwiftShader's takes seconds), and they go on meanwhile. It is made after the first
  // paint, which shows the title's poster (a hidden tab paints nothing: at once there).
  let webGLKnown;
  const webGLChecked = new Promise((resolve) => { webGLKnown = resolve; });
  showProgress();
  load();
  const afterPaint = (then) => {
    if (document.visibilityState === 'visible') requestAnimationFrame(() => setTimeout(then, 0));
    else setTimeout(then, 0);
  };
  afterPaint(() => {
    const hasWebGL = (() => {
      try {
        return !!document.createElement('canvas').getContext('webgl');
      } catch (e) {
        return false;
      }
    })();
    webGLKnown(hasWebGL);
    if (!hasWebGL) {
      downloads.abort();
      show('no-webgl');
      $('progress').hidden = true;
      return;
    }
    keepForOffline();
  });
})();
