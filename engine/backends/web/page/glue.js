// The page's side of the web backend: the canvas and its drawing calls, text measurement,
// pointer and visibility events, Web Audio, local storage and the device's facts. The C++
// side (engine/backends/web) calls the functions of SopaGlue through EM_JS; events reach it
// through the module's exported sopa_* functions. Loaded before the module (sopa.js).
'use strict';

var SopaGlue = (function () {
  const FAMILY = 'SopaSans';
  // DejaVu Sans's ascent and descent in ems: a line's box, as the desktop's font renderer has it.
  const ASCENT = 0.928, DESCENT = 0.236, LINE = ASCENT + DESCENT;
  const PORTRAIT = 0.75;  // widest column (width / height) the game takes in a landscape window

  let canvas = null, ctx = null, status = null;
  let canvasContext = null;  // the game canvas's own (ctx may be the patch's)
  let ratio = 1, canvasLeft = 0;  // canvasLeft: the canvas's left edge in CSS pixels
  const widthCache = new Map();
  // Setting a canvas's font or colour parses the text: only done when it changes.
  let currentFont = '', currentFill = '', currentAlign = '';

  function rgba(r, g, b, a) {
    return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
  }
  function useFill(style) {
    if (style !== currentFill) {
      ctx.fillStyle = style;
      currentFill = style;
    }
  }
  function useFont(size, bold) {
    const name = (bold ? 'bold ' : '') + size + 'px ' + FAMILY;
    if (name !== currentFont) {
      ctx.font = name;
      currentFont = name;
    }
  }

  // ---- page set-up ----
  function setStatus(text) {
    if (status) {
      status.textContent = text;
      status.hidden = !text;
    }
  }

  function layout() {
    ratio = window.devicePixelRatio || 1;
    const w = window.innerWidth, h = window.innerHeight;
    const cssWidth = Math.min(w, Math.round(h * PORTRAIT));
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = h + 'px';
    canvasLeft = Math.round((w - cssWidth) / 2);
    canvas.style.left = canvasLeft + 'px';
    patch.flush();
    const pw = Math.max(1, Math.round(cssWidth * ratio)), ph = Math.max(1, Math.round(h * ratio));
    if (canvas.width !== pw || canvas.height !== ph) {
      canvas.width = pw;
      canvas.height = ph;
      currentFont = currentFill = currentAlign = '';  // a resized canvas forgets its state
    }
    return [pw, ph];
  }

  function start() {
    canvas = document.getElementById('game');
    status = document.getElementById('status');
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      setStatus('This browser cannot run the game: it has no WebAssembly. Please open the page in a current browser.');
      return;
    }
    ctx = canvasContext = canvas.getContext('2d', {alpha: false});
    layout();
    setStatus('Loading the game…');
    // The fonts and the game are fetched together; the game's main() waits for the fonts
    // (index.html's preRun), as its first texts are measured with them.
    const faces = [['normal', 'DejaVuSans'], ['bold', 'DejaVuSans-Bold']].map(([weight, file]) => new FontFace(
        FAMILY, 'url(fonts/' + file + '.woff2) format("woff2"), url(fonts/' + file + '.woff) format("woff")',
        {weight: weight}));
    fonts = Promise.all(faces.map((f) => f.load().then((loaded) => document.fonts.add(loaded)).catch((e) => {
      console.warn('[Warning] A font did not load, texts use the browser\'s own: ' + e);
    })));
    const script = document.createElement('script');
    script.src = 'sopa.js';
    script.onerror = () => setStatus('The game could not be loaded. Please reload the page.');
    document.body.appendChild(script);
  }
  let fonts = Promise.resolve();
  function fontsReady() { return fonts; }

  // ---- the page as an app: offline files, an awake screen, storage that is kept ----
  const app = (function () {
    let wakeLock = null, keepAwake = false;
    function askWakeLock() {
      if (!keepAwake || wakeLock || document.hidden || !navigator.wakeLock) return;
      navigator.wakeLock.request('screen').then((lock) => {
        wakeLock = lock;
        lock.addEventListener('release', () => { wakeLock = null; });
        console.log('[info] Screen kept awake while the page is shown');
      }).catch((e) => console.log('[info] The screen may sleep: no wake lock (' + e.name + ')'));
    }
    return {
      // The service worker (offline play, install) and kept storage; both need a secure
      // context (localhost or HTTPS): over plain HTTP from another device the page just plays.
      register() {
        if (!window.isSecureContext) {
          console.log('[info] Not a secure context: no offline play, install or wake lock on this address');
          return;
        }
        if ('serviceWorker' in navigator) {
          navigator.serviceWorker.register('sw.js').catch((e) => console.warn('[Warning] No offline play: ' + e));
        }
        if (navigator.storage && navigator.storage.persist) {
          navigator.storage.persisted().then((kept) => kept || navigator.storage.persist()).then((kept) => {
            console.log('[info] Storage ' + (kept ? 'is kept' : 'may be cleared by the browser when space runs low'));
          }).catch(() => {});
        }
        document.addEventListener('visibilitychange', askWakeLock);
      },
      // The game asked that the screen never sleeps: held while the page is shown, asked
      // again each time it comes back (the browser lets go of it when the page is hidden).
      keepScreenOn() {
        keepAwake = true;
        askWakeLock();
      },
      awake: () => wakeLock !== null,
    };
  })();

  // ---- frames: asked for one at a time, so that a page at rest does no work ----
  let frameAsked = false, timer = null, timerAt = Infinity;
  let firstFrameAt = 0;  // performance.now() of the first frame drawn (read by the browser check)
  // An animation frame at once (ms <= 0) or after `ms` milliseconds; the sooner request wins.
  function requestFrame(ms) {
    if (ms > 0) {
      const at = performance.now() + ms;
      if (frameAsked || at >= timerAt) return;
      clearTimeout(timer);
      timerAt = at;
      // A rested frame runs from the timer itself: most find nothing to draw, and an
      // animation frame would cost the browser a frame of its own.
      timer = setTimeout(() => {
        timer = null;
        timerAt = Infinity;
        if (!frameAsked) frame();
      }, Math.ceil(ms));
      return;
    }
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(frame);
  }
  function frame() {
    frameAsked = false;
    if (timer !== null) {
      clearTimeout(timer);
      timer = null;
      timerAt = Infinity;
    }
    const next = Module._sopa_frame();
    if (next >= 0) requestFrame(next);
  }

  // Called by the module once it runs: events are wired only now.
  function attach() {
    setStatus('');
    // Once the game runs: the worker's copies of the files do not compete with the first load.
    app.register();
    const M = Module;
    let pointer = null;  // the one pointer that drives the game
    const at = (e) => {
      const r = canvas.getBoundingClientRect();
      return [(e.clientX - r.left) * ratio, (e.clientY - r.top) * ratio];
    };
    canvas.addEventListener('pointerdown', (e) => {
      audio.unlock();
      if (pointer !== null || (e.pointerType === 'mouse' && e.button !== 0)) return;
      pointer = e.pointerId;
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* the pointer is gone already */ }
      const [x, y] = at(e);
      M._sopa_pointer(0, x, y);
      e.preventDefault();
    });
    canvas.addEventListener('pointermove', (e) => {
      if (e.pointerId !== pointer) return;
      const [x, y] = at(e);
      M._sopa_pointer(1, x, y);
      e.preventDefault();
    });
    const up = (e) => {
      if (e.pointerId !== pointer) return;
      pointer = null;
      const [x, y] = at(e);
      M._sopa_pointer(2, x, y);
      e.preventDefault();
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    // The keys of keyboard play, by the names the game knows them by; a held arrow repeats.
    const keys = {Tab: 'Tab', Enter: 'Enter', ' ': 'Space', ArrowUp: 'Up', ArrowDown: 'Down',
                  ArrowLeft: 'Left', ArrowRight: 'Right'};
    window.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') {
        M._sopa_back();
        return;
      }
      let name = keys[e.key];
      if (!name || e.ctrlKey || e.altKey || e.metaKey) return;
      if (name === 'Tab' && e.shiftKey) name = 'Shift+Tab';
      e.preventDefault();
      const arrow = name === 'Up' || name === 'Down' || name === 'Left' || name === 'Right';
      if (e.repeat && !arrow) return;
      M.ccall('sopa_key', null, ['string'], [name]);
    });
    window.addEventListener('resize', () => {
      const [w, h] = layout();
      const [top, right, bottom, left] = insets();
      M._sopa_resize(w, h, top, right, bottom, left);
    });
    document.addEventListener('visibilitychange', () => M._sopa_visible(document.hidden ? 0 : 1));
    window.addEventListener('pagehide', () => M._sopa_visible(0));
    window.addEventListener('pageshow', () => { if (!document.hidden) M._sopa_visible(1); });
    window.addEventListener('blur', () => M._sopa_focus(0));
    window.addEventListener('focus', () => M._sopa_focus(1));
  }

  // ---- drawing ----
  // The drawing calls go to `ctx` with its pixels shifted by (originX, originY): the game's
  // canvas, or the patch below while it is being drawn.
  let originX = 0, originY = 0;
  function transform(a, b, c, d, e, f) { ctx.setTransform(a, b, c, d, e - originX, f - originY); }
  function target(context, x, y) {
    if (context === ctx && x === originX && y === originY) return;
    ctx = context;
    originX = x;
    originY = y;
    currentFont = currentFill = currentAlign = '';  // each context keeps its own settings
  }

  // A small change to a picture at rest (the clock's second) is drawn on a patch: a small
  // canvas over the game's, drawn from an offscreen context that hands its frames to the
  // browser's compositor by itself. Drawn on the game's canvas, each such change would make
  // the browser copy the whole of that canvas, millions of pixels, for the frame. The patch
  // holds a copy of the canvas's pixels around the change and the change drawn as it would be
  // there; the canvas under it may be stale until the patch is laid back onto it (a change
  // outside the patch, a resize) or a whole frame makes it go.
  const patch = (function () {
    const offscreen = typeof HTMLCanvasElement === 'function' &&
                      typeof HTMLCanvasElement.prototype.transferControlToOffscreen === 'function';
    let element = null, context = null, area = null;  // area: {x, y, w, h} in canvas pixels
    function drop() {
      if (!element) return;
      element.remove();
      element = context = area = null;
      target(canvasContext, 0, 0);
    }
    // The rectangle widened to whole CSS pixels, so that the patch sits on the canvas's own
    // pixels. Only at a whole device ratio: at 2.625, say, its edges would fall between the
    // canvas's pixels and the browser would blur it, so such a screen draws on the canvas.
    function widened(x, y, w, h) {
      const x0 = Math.max(0, Math.round(Math.floor(x / ratio) * ratio));
      const y0 = Math.max(0, Math.round(Math.floor(y / ratio) * ratio));
      const x1 = Math.min(canvas.width, Math.round(Math.ceil((x + w) / ratio) * ratio));
      const y1 = Math.min(canvas.height, Math.round(Math.ceil((y + h) / ratio) * ratio));
      return {x: x0, y: y0, w: x1 - x0, h: y1 - y0};
    }
    return {
      // The context for a change in (x, y, w, h), or null when it goes on the canvas itself.
      open(x, y, w, h) {
        if (!offscreen || !Number.isInteger(ratio)) return null;
        if (area && x >= area.x && y >= area.y && x + w <= area.x + area.w && y + h <= area.y + area.h) return context;
        this.flush();
        const r = widened(x, y, w, h);
        if (r.w <= 0 || r.h <= 0) return null;
        element = document.createElement('canvas');
        element.id = 'sopa-patch';
        element.setAttribute('aria-hidden', 'true');
        const css = (v) => v / ratio + 'px';
        element.style.cssText = 'position:absolute;pointer-events:none;left:' + (canvasLeft + r.x / ratio) + 'px;top:' +
                                css(r.y) + ';width:' + css(r.w) + ';height:' + css(r.h);
        const surface = element.transferControlToOffscreen();
        surface.width = r.w;
        surface.height = r.h;
        context = surface.getContext('2d', {alpha: false});
        context.drawImage(canvas, r.x, r.y, r.w, r.h, 0, 0, r.w, r.h);
        canvas.after(element);
        area = r;
        return context;
      },
      // The patch laid back onto the canvas, which then shows the whole picture again.
      flush() {
        if (!element) return;
        canvasContext.setTransform(1, 0, 0, 1, 0, 0);
        canvasContext.drawImage(context.canvas, area.x, area.y);
        drop();
      },
      drop,  // a whole frame follows: the patch goes unseen
      facts: () => area ? {x: area.x, y: area.y, w: area.w, h: area.h} : null,
    };
  })();

  let glows = 0;  // hint halos drawn (read by the browser check)
  const frames = {canvas: 0, patch: 0};  // frames drawn on each (read by the browser check)
  let clipped = false;
  // A frame: the whole canvas, or only the rectangle (x, y, w, h) of canvas pixels when w > 0.
  function begin(r, g, b, x, y, w, h) {
    if (!firstFrameAt) firstFrameAt = performance.now();
    clipped = w > 0 && h > 0;
    if (!clipped) patch.drop();
    const onPatch = clipped ? patch.open(x, y, w, h) : null;
    if (onPatch) target(onPatch, patch.facts().x, patch.facts().y);
    else target(canvasContext, 0, 0);
    ++frames[onPatch ? 'patch' : 'canvas'];
    transform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    if (clipped) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    }
    useFill(rgba(r, g, b, 1));
    if (clipped) ctx.fillRect(x, y, w, h);
    else ctx.fillRect(0, 0, canvas.width, canvas.height);
  }
  function end() {
    if (!clipped) return;
    ctx.restore();
    clipped = false;
    currentFont = currentFill = currentAlign = '';  // the restore brought back older settings
  }

  function roundedRect(x, y, w, h, r) {
    r = Math.max(0, Math.min(r, w / 2, h / 2));
    ctx.moveTo(x + r, y);
    ctx.arcTo(x + w, y, x + w, y + h, r);
    ctx.arcTo(x + w, y + h, x, y + h, r);
    ctx.arcTo(x, y + h, x, y, r);
    ctx.arcTo(x, y, x + w, y, r);
    ctx.closePath();
  }
  function ellipse(x, y, w, h) {
    ctx.moveTo(x + w, y + h / 2);
    ctx.ellipse(x + w / 2, y + h / 2, w / 2, h / 2, 0, 0, 2 * Math.PI);
    ctx.closePath();
  }
  function star(x, y, w, h) {
    const cx = x + w / 2, cy = y + h / 2;
    for (let i = 0; i < 10; i++) {
      const angle = Math.PI / 2 + Math.PI * i / 5, k = i % 2 === 0 ? 1 : 0.45;
      const px = cx + w / 2 * k * Math.cos(angle), py = cy + h / 2 * k * Math.sin(angle);
      if (i === 0) ctx.moveTo(px, py); else ctx.lineTo(px, py);
    }
    ctx.closePath();
  }
  function outline(kind, x, y, w, h, r) {
    if (kind === 1) ellipse(x, y, w, h);
    else if (kind === 2) star(x, y, w, h);
    else roundedRect(x, y, w, h, r);
  }

  // A shape in canvas units (y up) under the affine map (a..f) to screen pixels. kind: 0
  // rounded rectangle, 1 circle (ellipse), 2 star. An outline is a ring inside the shape.
  function shape(kind, a, b, c, d, e, f, x, y, w, h, radius, fr, fg, fb, fa, or, og, ob, oa, ow) {
    if (w <= 0 || h <= 0) return;
    transform(a, b, c, d, e, f);
    const ring = oa > 0 && ow > 0;
    const inset = ring ? Math.min(ow, Math.min(w, h) / 2) : 0;
    if (fa > 0) {
      ctx.beginPath();
      outline(kind, x + inset, y + inset, w - 2 * inset, h - 2 * inset, Math.max(0, radius - inset));
      useFill(rgba(fr, fg, fb, fa));
      ctx.fill();
    }
    if (ring) {
      ctx.beginPath();
      outline(kind, x, y, w, h, radius);
      outline(kind, x + inset, y + inset, w - 2 * inset, h - 2 * inset, Math.max(0, radius - inset));
      useFill(rgba(or, og, ob, oa));
      ctx.fill('evenodd');
    }
  }

  // The soft halo of a hint behind a rectangle.
  function glow(a, b, c, d, e, f, x, y, w, h, r, g, bl, al) {
    ++glows;
    transform(a, b, c, d, e, f);
    const radius = Math.max(w, h) * 0.8, cx = x + w / 2, cy = y + h / 2;
    const gradient = ctx.createRadialGradient(cx, cy, 0, cx, cy, radius);
    gradient.addColorStop(0, rgba(r, g, bl, al));
    gradient.addColorStop(0.5, rgba(r, g, bl, al * 0.55));
    gradient.addColorStop(1, rgba(r, g, bl, 0));
    ctx.fillStyle = gradient;
    currentFill = '';
    ctx.beginPath();
    ctx.arc(cx, cy, radius, 0, 2 * Math.PI);
    ctx.fill();
  }

  function measure(text, size, bold) {
    const key = (bold ? 'b' : 'r') + size + '|' + text;
    let width = widthCache.get(key);
    if (width === undefined) {
      useFont(size, bold);
      width = ctx.measureText(text).width;
      if (widthCache.size > 4000) widthCache.clear();
      widthCache.set(key, width);
    }
    return width;
  }

  // Greedy lines of at most `width`, broken only between words; null when a word alone is wider.
  function wrap(text, size, bold, width) {
    const lines = [];
    for (const paragraph of text.split('\n')) {
      let line = '';
      for (const word of paragraph.split(' ')) {
        if (measure(word, size, bold) > width + 1) return null;
        const next = line ? line + ' ' + word : word;
        if (line && measure(next, size, bold) > width + 1) {
          lines.push(line);
          line = word;
        } else {
          line = next;
        }
      }
      lines.push(line);
    }
    return lines;
  }

  // A label's text in its rectangle (canvas units, y up): wrapped when it has lines or room
  // for them, else drawn smaller, so every label stays whole. align: 0 left, 1 centre, 2 right.
  function text(content, a, b, c, d, e, f, x, y, w, h, size, bold, align, r, g, bl, al) {
    if (size <= 0) return;
    let lines = content.indexOf('\n') >= 0 ? (wrap(content, size, bold, w) || content.split('\n')) : [content];
    let widest = Math.max(...lines.map((l) => measure(l, size, bold)));
    if (w > 0 && widest > w + 1) {
      const wrapped = h >= size * LINE * 1.9 && content.indexOf(' ') >= 0 ? wrap(content, size, bold, w) : null;
      if (wrapped && wrapped.length * size * LINE <= h * 1.1) {
        lines = wrapped;
      } else {
        size = size * w / widest;
      }
      widest = Math.max(...lines.map((l) => measure(l, size, bold)));
    }
    // Local frame: y down from the top of the rectangle, in canvas units.
    const top = y + h;
    transform(a, b, -c, -d, a * x + c * top + e, b * x + d * top + f);
    useFont(size, bold);
    useFill(rgba(r, g, bl, al));
    const textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
    if (textAlign !== currentAlign) {
      ctx.textAlign = textAlign;
      currentAlign = textAlign;
    }
    const lineHeight = size * LINE;
    const blockTop = (h - lines.length * lineHeight) / 2;
    const left = align === 0 ? 0 : align === 2 ? w : w / 2;
    for (let i = 0; i < lines.length; i++) ctx.fillText(lines[i], left, blockTop + i * lineHeight + size * ASCENT);
  }

  function textWidth(content, size, bold) {
    return measure(content, size, bold);
  }

  // ---- sound ----
  const audio = (function () {
    let context = null;
    const clips = new Map();  // id -> {rate, samples, buffer}
    const voices = new Map();  // id -> {source, gain}
    const FADE = 0.006;
    let started = 0;  // voices that reached the speakers (read by the browser check)
    let unlocked = false, resting = null;
    // A running audio context renders silence all the time: it rests a moment after the last
    // voice ends and wakes with the next one.
    const REST_AFTER_MS = 1500;
    function rest() {
      clearTimeout(resting);
      resting = setTimeout(() => {
        if (context && voices.size === 0 && context.state === 'running') context.suspend();
      }, REST_AFTER_MS);
    }

    function bufferOf(clip) {
      if (!clip.buffer) {
        clip.buffer = context.createBuffer(1, Math.max(1, clip.samples.length), clip.rate);
        clip.buffer.copyToChannel(clip.samples, 0);
      }
      return clip.buffer;
    }
    return {
      // Browsers start sound only from a user's gesture: the first touch or click.
      unlock() {
        if (!context) {
          const Context = window.AudioContext || window.webkitAudioContext;
          if (!Context) return;
          context = new Context();
        }
        unlocked = true;
        if (context.state === 'suspended') context.resume();
        rest();
      },
      clip(id, samples, rate) { clips.set(id, {rate: rate, samples: samples, buffer: null}); },
      play(voice, clipId, volume, loop) {
        const clip = clips.get(clipId);
        if (!context || !clip || !unlocked || context.state === 'closed') return;
        clearTimeout(resting);
        if (context.state === 'suspended') context.resume();
        const source = context.createBufferSource();
        source.buffer = bufferOf(clip);
        source.loop = !!loop;
        const gain = context.createGain();
        gain.gain.setValueAtTime(0, context.currentTime);
        gain.gain.linearRampToValueAtTime(volume, context.currentTime + FADE);
        source.connect(gain).connect(context.destination);
        source.onended = () => {
          voices.delete(voice);
          if (voices.size === 0) rest();
        };
        source.start();
        voices.set(voice, {source: source, gain: gain});
        ++started;
      },
      stop(voice) {
        const v = voices.get(voice);
        if (!v) return;
        voices.delete(voice);
        const now = context.currentTime;
        v.gain.gain.cancelScheduledValues(now);
        v.gain.gain.setValueAtTime(v.gain.gain.value, now);
        v.gain.gain.linearRampToValueAtTime(0, now + FADE);
        v.source.stop(now + FADE + 0.01);
      },
      facts() { return {state: context ? context.state : 'none', clips: clips.size, started: started}; },
      volume(voice, volume) {
        const v = voices.get(voice);
        if (v) v.gain.gain.linearRampToValueAtTime(volume, context.currentTime + FADE);
      },
    };
  })();

  // ---- storage ----
  // A NUL would cut the entry short on its way to C, and a lone surrogate would be joined
  // with the character after it: a damaged entry comes back with the NUL as a JSON escape
  // and the lone surrogate as U+FFFD, so the reader keeps every value it can.
  function mended(key, value) {
    let count = 0;
    const out = value.replace(/\0/g, () => (++count, '\\u0000'))
      .replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, () => (++count, '\uFFFD'));
    if (count > 0) {
      console.warn('[Warning] Preferences: the stored entry ' + key + ' held ' + count +
                   ' damaged characters (NUL or lone surrogate); read as \\u0000 and U+FFFD');
    }
    return out;
  }
  function load(key) {
    try {
      const value = window.localStorage.getItem(key);
      return value === null ? null : mended(key, value);
    } catch (e) {
      console.error('[Error] Preferences: local storage cannot be read: ' + e);
      return null;
    }
  }
  function save(key, value) {
    try {
      window.localStorage.setItem(key, value);
      return '';
    } catch (e) {
      return String(e) || 'refused';
    }
  }

  // ---- device ----
  // The notch and the rounded corners: the CSS safe-area insets that fall on the canvas, in
  // canvas pixels (top, right, bottom, left).
  let probe = null;
  function insets() {
    if (!probe) {
      probe = document.createElement('div');
      probe.id = 'sopa-safe-area';  // the browser check gives it a notch's padding
      probe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;padding:' +
                            'env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) ' +
                            'env(safe-area-inset-left)';
      document.body.appendChild(probe);
    }
    const style = getComputedStyle(probe), r = canvas.getBoundingClientRect();
    const inset = (name, edge) => Math.round(Math.max(0, (parseFloat(style[name]) || 0) - edge) * ratio);
    return [inset('paddingTop', r.top), inset('paddingRight', window.innerWidth - r.right),
            inset('paddingBottom', window.innerHeight - r.bottom), inset('paddingLeft', r.left)];
  }
  function device() {
    const [w, h] = layout();
    const calm = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
    return {language: navigator.language || 'en', width: w, height: h, ratio: ratio, calm: calm ? 1 : 0,
            insets: insets()};
  }

  function openLink(url) {
    window.open(url, '_blank', 'noopener');
  }

  return {
    start, attach, requestFrame, fontsReady, app, setStatus, begin, end, shape, glow, text, textWidth, audio, load, save, device, openLink,
    canvas: () => canvas,
    drawing: () => ({firstFrameAt: firstFrameAt, glows: glows, frames: {...frames}, patch: patch.facts()}),
    flushPatch: () => patch.flush(),
  };
})();

// For the browser check: the board, the word list and the frame times, read from the game.
var sopaTest = {
  state() {
    const text = Module.ccall('sopa_test_state', 'string', [], []);
    const state = JSON.parse(text);
    const r = SopaGlue.canvas().getBoundingClientRect();
    const page = ([x, y]) => [x + r.left, y + r.top];
    for (const word of state.words || []) word.cells = word.cells.map(page);
    state.hinted = (state.hinted || []).map(page);
    for (const name in state.buttons || {}) state.buttons[name] = page(state.buttons[name]);
    return state;
  },
};

document.addEventListener('DOMContentLoaded', () => SopaGlue.start());
