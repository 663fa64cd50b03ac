// The page around the program: the canvas it draws into, the keys it reads,
// its bell, its printed sheet and its end. The program (voltaquintessence.js,
// host/web/web_host.cpp) calls VoltaqPage; nothing here knows pages or numbers.
'use strict';

const VoltaqPage = (() => {
  // The editing keys by their KeyboardEvent.key, numbered as host/web/keys.h
  // numbers them. Typed characters go as their code points instead.
  const kEditingKeys = {
    Enter: -1, Backspace: -2, Delete: -3, ArrowLeft: -4, ArrowRight: -5,
    Home: -6, End: -7, Insert: -8, Escape: -9, Tab: -10,
  };
  const kBreak = -11;
  const kPixelRows = 200;
  const kBlinkMs = 250;  // on, then off, each this long: about two blinks a second
  const kBeepHz = 800;
  const kBeepSeconds = 0.25;
  const kBeepVolume = 0.08;  // a square wave at full scale is harsh
  // Kept in the field, so that a phone keyboard's Backspace has something to
  // delete and says so with an input event.
  const kSentinel = '\u00a0';

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const field = document.getElementById('keys');

  // Keys typed and not yet taken: the type-ahead, until the program discards
  // it. Editing keys are numbers; typed text stays a string, read a
  // character at a time, so that a long paste costs its text and no more.
  const queue = [];
  let queueHead = 0;  // the first entry not yet taken
  let textAt = 0;  // in a text at the head: the next character's index
  let wake = null;  // ends the program's wait for a key, while it waits
  let running = true;
  let endStatus = null;

  // What the canvas shows: a view of the program's pixels in its memory,
  // and the cursor's box while the program waits for a key.
  let frame = null;  // { heap, pointer, width }
  let cursor = null;  // { x, y, width, height }
  let cursorOn = false;
  let blinkTimer = 0;
  const counts = { frames: 0, beeps: 0, firstFrameMs: null, lastFrameMs: null };

  let audio = null;
  let toneEnds = 0;  // when the tone sounding now ends, in the audio clock

  function pushKey(code) {
    if (!running) return;
    if (wake) {
      const resume = wake;
      wake = null;
      resume(code);
    } else {
      queue.push(code);
    }
  }

  function typeText(text) {
    if (!text || !running) return;
    const first = text.codePointAt(0);
    const rest = text.slice(first > 0xffff ? 2 : 1);
    pushKey(first);
    if (rest) queue.push(rest);
  }

  function takeQueuedKey() {
    if (queueHead === queue.length) return undefined;
    const entry = queue[queueHead];
    if (typeof entry === 'number') {
      dropHead();
      return entry;
    }
    const code = entry.codePointAt(textAt);
    textAt += code > 0xffff ? 2 : 1;
    if (textAt >= entry.length) dropHead();
    return code;
  }

  function dropHead() {
    queueHead += 1;
    textAt = 0;
    if (queueHead === queue.length) discardQueue();
    else if (queueHead > 64 && queueHead * 2 > queue.length) {
      queue.splice(0, queueHead);
      queueHead = 0;
    }
  }

  function discardQueue() {
    queue.length = 0;
    queueHead = 0;
    textAt = 0;
  }

  function queuedKeys() {
    let count = 0;
    for (let i = queueHead; i < queue.length; ++i) {
      const entry = queue[i];
      if (typeof entry === 'number') count += 1;
      else for (const _ of i === queueHead ? entry.slice(textAt) : entry) count += 1;
    }
    return count;
  }

  // ---- the picture

  function frameImage() {
    const bytes = new Uint8ClampedArray(frame.heap.buffer, frame.pointer, frame.width * kPixelRows * 4);
    return new ImageData(bytes, frame.width, kPixelRows);
  }

  // Puts the program's pixels of `box` back on the canvas.
  function paint(box) {
    context.putImageData(frameImage(), 0, 0, box.x, box.y, box.width, box.height);
  }

  // The cursor inverts what lies under it.
  function paintCursor() {
    const { x, y, width, height } = cursor;
    const image = context.createImageData(width, height);
    for (let row = 0; row < height; ++row) {
      for (let column = 0; column < width; ++column) {
        const from = frame.pointer + ((y + row) * frame.width + x + column) * 4;
        const to = (row * width + column) * 4;
        image.data[to] = 255 - frame.heap[from];
        image.data[to + 1] = 255 - frame.heap[from + 1];
        image.data[to + 2] = 255 - frame.heap[from + 2];
        image.data[to + 3] = 255;
      }
    }
    context.putImageData(image, x, y);
  }

  function blink() {
    cursorOn = !cursorOn;
    if (cursorOn) paintCursor(); else paint(cursor);
  }

  function stopBlinking() {
    clearInterval(blinkTimer);
    blinkTimer = 0;
  }

  function sameBox(a, b) {
    if (!a || !b) return a === b;
    return a.x === b.x && a.y === b.y && a.width === b.width && a.height === b.height;
  }

  // ---- the keys

  function resetField() {
    field.value = kSentinel;
    field.setSelectionRange(1, 1);
  }

  // The keys go to the program again. After a dialog the field can be the
  // active element while the selection stays in the dialog, and then typing
  // inserts nothing: the selection is put back into the field too.
  function focusProgram() {
    field.focus();
    resetField();
  }

  function onKeyDown(event) {
    startAudio();
    justComposed = null;
    // An input method is composing: what it makes comes as input events.
    if (event.isComposing || event.keyCode === 229) return;
    // Ctrl+C, or Ctrl+Break (which browsers name Cancel), as on the PC.
    const control = event.ctrlKey && !event.altKey && !event.metaKey;
    if ((control && (event.key === 'c' || event.key === 'C')) || event.key === 'Cancel') {
      event.preventDefault();
      pushKey(kBreak);
      return;
    }
    const code = kEditingKeys[event.key];
    // Other chords are the browser's own (Ctrl+R, Alt+Left, ...); AltGr
    // characters come as input events.
    if (code === undefined || event.ctrlKey || event.altKey || event.metaKey) return;
    // Tab stays in the program instead of moving the focus.
    event.preventDefault();
    pushKey(code);
  }

  // Some browsers follow a composition's end with an input event of the same
  // text; it was typed once.
  let justComposed = null;

  function onInput(event) {
    if (event.isComposing) return;
    const composed = justComposed;
    justComposed = null;
    if (composed !== null && event.data === composed) {
      resetField();
      return;
    }
    switch (event.inputType) {
      case 'insertText':
      case 'insertReplacementText':
        typeText(event.data);
        break;
      case 'insertFromPaste':
      case 'insertFromDrop':
        typeText(field.value.replaceAll(kSentinel, '').replaceAll('\r\n', '\n'));
        break;
      // Phone keyboards send their editing keys only this way.
      case 'deleteContentBackward':
        pushKey(kEditingKeys.Backspace);
        break;
      case 'deleteContentForward':
        pushKey(kEditingKeys.Delete);
        break;
      case 'insertLineBreak':
      case 'insertParagraph':
        pushKey(kEditingKeys.Enter);
        break;
      default:
        break;
    }
    resetField();
  }

  function onCompositionEnd(event) {
    typeText(event.data);
    justComposed = event.data;
    resetField();
  }

  // ---- the bell

  // Browsers let a page make sound only after the user has done something.
  function startAudio() {
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!audio && AudioContextClass) audio = new AudioContextClass();
    if (audio && audio.state === 'suspended') audio.resume();
  }

  // ---- the printed sheet

  const printout = document.getElementById('printout');
  let savedUrl = null;

  function closePrintout() {
    if (printout.open) printout.close();
    focusProgram();
  }

  // ---- the end

  function showEnd(status) {
    const how = document.getElementById('ended-how');
    if (status === 130) how.textContent = 'The program was stopped with Ctrl+C (*Break*).';
    else if (status !== 0) how.textContent = 'The program has ended (status ' + status + ').';
    document.getElementById('ended').hidden = false;
    document.getElementById('again').focus();
  }

  function showTrouble(text) {
    document.getElementById('trouble-text').textContent = text;
    document.getElementById('trouble').hidden = false;
  }

  field.addEventListener('keydown', onKeyDown);
  field.addEventListener('input', onInput);
  field.addEventListener('compositionend', onCompositionEnd);
  // A touch allows sound only when it ends.
  for (const gesture of ['pointerdown', 'pointerup', 'touchend']) field.addEventListener(gesture, startAudio);
  window.addEventListener('focus', () => { if (running && !printout.open) focusProgram(); });
  document.getElementById('again').addEventListener('click', () => location.reload());
  document.getElementById('print').addEventListener('click', () => window.print());
  document.getElementById('close-printout').addEventListener('click', closePrintout);
  printout.addEventListener('close', () => { if (running) focusProgram(); });
  focusProgram();

  return {
    // Shows the program's pixels (RGBA at `pointer` in `heap`, `width` x 200);
    // rows firstRow to lastRow (text rows from 1; 0: none) changed since the
    // last call. The cursor's box is shown, blinking, when cursorShown.
    // Nothing is drawn when neither the pixels nor the cursor changed.
    present(heap, pointer, width, firstRow, lastRow, cursorShown, box) {
      frame = { heap, pointer, width };
      const next = cursorShown ? box : null;
      const cursorChanged = !sameBox(next, cursor);
      if (firstRow === 0 && !cursorChanged) return;
      if (cursor && cursorOn && cursorChanged) paint(cursor);
      if (canvas.width !== width) canvas.width = width;
      if (firstRow > 0) paint({ x: 0, y: (firstRow - 1) * 8, width, height: (lastRow - firstRow + 1) * 8 });
      cursor = next;
      stopBlinking();
      cursorOn = false;
      // A fresh cursor starts lit, so that the key just typed shows at once.
      if (cursor) {
        blink();
        blinkTimer = setInterval(blink, kBlinkMs);
      }
      counts.frames += 1;
      counts.lastFrameMs = performance.now();
      if (counts.firstFrameMs === null) counts.firstFrameMs = counts.lastFrameMs;
    },

    // The next key typed ahead, or undefined.
    takeKey() {
      return takeQueuedKey();
    },

    // Resolves with the next key typed.
    waitForKey() {
      return new Promise((resolve) => { wake = resolve; });
    },

    discardKeys() {
      discardQueue();
    },

    // One tone at a time: keys refused one after another (a paste onto a
    // full answer) sound as one bell, not as thousands of tones at once.
    beep() {
      counts.beeps += 1;
      if (!audio || audio.state !== 'running' || audio.currentTime < toneEnds) return;
      const tone = audio.createOscillator();
      const volume = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = kBeepHz;
      volume.gain.value = kBeepVolume;
      tone.connect(volume).connect(audio.destination);
      tone.start(audio.currentTime);
      toneEnds = audio.currentTime + kBeepSeconds;
      tone.stop(toneEnds);
    },

    // A printed job's text, lines ended by line feeds: shown to print, and
    // offered as a text file with the printer's line ends.
    showPrinted(text) {
      document.getElementById('printed').textContent = text;
      if (savedUrl) URL.revokeObjectURL(savedUrl);
      savedUrl = URL.createObjectURL(new Blob([text.replaceAll('\n', '\r\n')], { type: 'text/plain;charset=utf-8' }));
      document.getElementById('save').href = savedUrl;
      if (!printout.open) printout.showModal();
    },

    ended(status) {
      running = false;
      endStatus = status;
      stopBlinking();
      discardQueue();
      showEnd(status);
    },

    failed(what) {
      if (!running) return;
      running = false;
      stopBlinking();
      showTrouble('The program stopped: ' + what);
    },

    // Opened from a file the browser fetches no WebAssembly: the page says
    // how to serve it instead of starting the program.
    unserved() {
      running = false;
      document.getElementById('unserved').hidden = false;
    },

    // What tests and benchmarks look at.
    state() {
      return {
        waiting: wake !== null, queued: queuedKeys(), running, endStatus,
        frames: counts.frames, beeps: counts.beeps, firstFrameMs: counts.firstFrameMs, lastFrameMs: counts.lastFrameMs,
        cursor, cursorOn, width: canvas.width, sound: audio ? audio.state : 'none',
      };
    },
  };
})();

var Module = {
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onAbort: (what) => VoltaqPage.failed(String(what)),
};
if (location.protocol === 'file:') {
  Module.instantiateWasm = () => {
    VoltaqPage.unserved();
    return {};
  };
}
// A start that fails outside the program (the .wasm missing or refused)
// rejects a promise of the loader's.
window.addEventListener('unhandledrejection', (event) => VoltaqPage.failed(String(event.reason)));
