// The "Tafelansicht" of the chart shown, as the desktop's window has it: B(n; p) at the
// size of the page, as Stabdiagramm, Histogramm or Verteilungsfunktion, with the normal
// curve, a marked range with its exact probability beside the normal approximations, up
// to two further distributions and a theme. The sliders of n and p redraw it at once
// without touching the main view's fields; "Werte ins Hauptfenster übernehmen" carries n
// and p over and draws them there. Every text, number and line is the library's.
//
// It is a modal dialog over the whole page, built on its first opening (the page starts
// without it). "Vollbild" and F11 put it on the whole screen where the browser lets the
// page do so; Escape leaves full screen, or else closes it and gives the focus back.
'use strict';

const StabplotTafel = (() => {
  const $ = (id) => document.getElementById(id);
  // { chart(), separator(), library(), auswertungOpen(), carryOver(n, p) } of the main view
  let host = null;
  let board = null;
  let dialog = null;
  let returnTo = null;
  let frame = 0;

  const kStyle = `
#tafel { width: 100vw; height: 100vh; max-width: 100vw; max-height: 100vh; margin: 0; padding: 0 16px 10px;
  box-sizing: border-box; border: 0; display: none; flex-direction: column; font-size: 14px; background: #f0f0f0; }
#tafel[open] { display: flex; }
#tafel .caption { margin: 0 -16px 8px; }
.tafel-row { display: flex; flex-wrap: wrap; align-items: center; gap: 6px 10px; margin: 0 0 6px; }
.tafel-row select, .tafel-row input { font: inherit; }
.tafel-pair { display: inline-flex; align-items: center; gap: 6px; }
.tafel-slider { flex: 1 1 260px; }
.tafel-row input[type=range] { flex: 1 1 auto; min-width: 100px; }
.tafel-row output { min-width: 64px; }
.tafel-picture { flex: 1 1 auto; min-height: 120px; position: relative; margin: 0 0 6px; }
#pbTafel { position: absolute; inset: 0; width: 100%; height: 100%; background: #fff; }
#lbNaeherung { margin: 0 0 6px; white-space: pre-line; }
#lbTafelFehler { max-width: none; margin: 0 0 6px; white-space: pre-line; }
#tafel .buttons { justify-content: flex-end; gap: 10px; }
#tafel .buttons .button { font-size: 14px; padding: 0 12px; }
#tafel.full { padding: 0; }
#tafel.full > :not(.tafel-picture) { display: none; }
#tafel.full .tafel-picture { margin: 0; }
`;

  const kHtml = `
<h2 id="tafel-title" class="caption">Tafelansicht</h2>
<div class="tafel-row">
  <span class="tafel-pair"><label for="cbAnsicht"><u>A</u>nsicht:</label><select id="cbAnsicht"></select></span>
  <span class="tafel-pair"><label for="cbFarben"><u>F</u>arben:</label><select id="cbFarben"></select></span>
  <label><input id="chNormal" type="checkbox"> N<u>o</u>rmalkurve</label>
  <label><input id="chWertachse" type="checkbox"> Wertachse f<u>e</u>st</label>
  <button id="btVollbild" class="button small" type="button"><u>V</u>ollbild (F11)</button>
</div>
<div class="tafel-picture"><canvas id="pbTafel" tabindex="0" role="img" aria-label="Tafelansicht" aria-describedby="pbTafel-description"></canvas></div>
<p id="pbTafel-description" class="hidden"></p>
<p id="lbNaeherung" hidden></p>
<p id="lbTafelFehler" class="field-message" aria-live="polite" hidden></p>
<div class="tafel-row">
  <span class="tafel-pair tafel-slider"><label for="slN"><u>n</u>:</label>
  <input id="slN" type="range" step="1" aria-describedby="slN-hint">
  <span id="slN-hint" class="hidden">Zahl der Versuche, 3 bis 100; Pfeiltasten ändern n um 1</span>
  <output id="lbNWert" for="slN"></output></span>
  <span class="tafel-pair tafel-slider"><label for="slP"><u>p</u>:</label>
  <input id="slP" type="range" step="1" aria-describedby="slP-hint">
  <span id="slP-hint" class="hidden">Trefferwahrscheinlichkeit in Hundertsteln; Pfeiltasten ändern p um die Schrittweite</span>
  <output id="lbPWert" for="slP"></output></span>
  <span class="tafel-pair"><label for="cbSchritt">Schri<u>t</u>t:</label><select id="cbSchritt" aria-label="Schrittweite von p"></select></span>
</div>
<div class="tafel-row">
  <span class="tafel-pair"><label for="tfVon"><u>M</u>arkierung von</label>
  <input id="tfVon" class="small-field" type="text" inputmode="numeric" spellcheck="false" autocomplete="off" aria-label="Markierung von">
  <label for="tfBis"><u>b</u>is</label>
  <input id="tfBis" class="small-field" type="text" inputmode="numeric" spellcheck="false" autocomplete="off" aria-label="Markierung bis"></span>
  <span class="tafel-pair"><label for="tfN2">Vergleich <u>1</u>: n</label>
  <input id="tfN2" class="small-field" type="text" inputmode="numeric" spellcheck="false" autocomplete="off" aria-label="n der ersten weiteren Verteilung">
  <label for="tfP2">p</label>
  <input id="tfP2" class="small-field" type="text" inputmode="decimal" spellcheck="false" autocomplete="off" aria-label="p der ersten weiteren Verteilung"></span>
  <span class="tafel-pair"><label for="tfN3">Vergleich <u>2</u>: n</label>
  <input id="tfN3" class="small-field" type="text" inputmode="numeric" spellcheck="false" autocomplete="off" aria-label="n der zweiten weiteren Verteilung">
  <label for="tfP3">p</label>
  <input id="tfP3" class="small-field" type="text" inputmode="decimal" spellcheck="false" autocomplete="off" aria-label="p der zweiten weiteren Verteilung"></span>
</div>
<div class="buttons">
  <button id="btUebernehmen" class="button" type="button">Werte ins <u>H</u>auptfenster übernehmen</button>
  <button id="btTafelSchliessen" class="button" type="button">Schließen</button>
</div>`;

  // The letters underlined in the labels and what each reaches, as on the desktop.
  const kAccessKeys = {
    KeyA: 'cbAnsicht', KeyF: 'cbFarben', KeyO: 'chNormal', KeyE: 'chWertachse', KeyV: 'btVollbild',
    KeyN: 'slN', KeyP: 'slP', KeyT: 'cbSchritt', KeyM: 'tfVon', KeyB: 'tfBis', Digit1: 'tfN2', Digit2: 'tfN3',
    KeyH: 'btUebernehmen',
  };
  const kFields = ['tfVon', 'tfBis', 'tfN2', 'tfP2', 'tfN3', 'tfP3'];

  function ratio() {
    const r = window.devicePixelRatio;
    return Number.isFinite(r) && r > 0 ? r : 1;
  }

  const isOpen = () => dialog !== null && dialog.open;
  const isFull = () => dialog !== null && document.fullscreenElement === dialog;

  function options(select, entries) {
    select.replaceChildren(...entries.map(([value, text]) => {
      const option = document.createElement('option');
      option.value = String(value);
      option.textContent = text;
      return option;
    }));
  }

  // The step's list in the decimal separator in force, its choice kept.
  function fillSteps() {
    const controls = host.library().boardControls(host.separator());
    const chosen = $('cbSchritt').value;
    options($('cbSchritt'), controls.steps);
    if (chosen) $('cbSchritt').value = chosen;
  }

  // The picture anew at the size it has now, and every text with it.
  function redraw() {
    frame = 0;
    if (!isOpen()) return;
    const separator = host.separator();
    const box = $('pbTafel').parentElement.getBoundingClientRect();
    const width = Math.max(1, box.width), height = Math.max(1, box.height);
    StabplotFigure.draw($('pbTafel'), board.draw(width, height, separator), width, height, ratio());
    const state = board.state(separator);
    $('tafel-title').textContent = state.title;
    $('pbTafel').setAttribute('aria-label', state.name);
    $('pbTafel-description').textContent = state.description;
    $('lbNaeherung').textContent = state.panel.join('\n');
    $('lbNaeherung').hidden = state.panel.length === 0;
    $('lbTafelFehler').textContent = state.messages.join('\n');
    $('lbTafelFehler').hidden = state.messages.length === 0;
    $('slN').value = String(state.n);
    $('slP').value = String(state.hundredths);
    $('slN').setAttribute('aria-valuetext', state.nText);
    $('slP').setAttribute('aria-valuetext', state.pText);
    $('lbNWert').textContent = state.nText;
    $('lbPWert').textContent = state.pText;
  }

  // Many changes in one frame (a slider dragged) are drawn once.
  function schedule() {
    if (!frame) frame = requestAnimationFrame(redraw);
  }

  function readFields() {
    board.setFields(...kFields.map((id) => $(id).value), host.separator());
    schedule();
  }

  function readSliders(n, hundredths) {
    board.setSliders(n, hundredths, host.separator());
    schedule();
  }

  // Moves a slider by steps of its own, from the keyboard: n by 1, p by the step chosen.
  function moveSlider(id, direction, page) {
    const controls = host.library().boardControls(host.separator());
    const n = Number($('slN').value), p = Number($('slP').value);
    const step = page ? controls.pageStep : id === 'slN' ? 1 : Number($('cbSchritt').value);
    if (id === 'slN') readSliders(Math.min(controls.nMax, Math.max(controls.nMin, n + direction * step)), p);
    else readSliders(n, Math.min(controls.pMax, Math.max(controls.pMin, p + direction * step)));
    // The slider's value follows at once, so that the next key steps from it.
    const state = board.state(host.separator());
    $('slN').value = String(state.n);
    $('slP').value = String(state.hundredths);
  }

  function toggleFullScreen() {
    if (isFull()) {
      document.exitFullscreen().catch(() => {});
    } else if (dialog.requestFullscreen) {
      // Refused without a user's gesture, or where the browser keeps full screen to itself.
      dialog.requestFullscreen().then(() => $('pbTafel').focus(), () => {});
    }
  }

  function build() {
    const style = document.createElement('style');
    style.textContent = kStyle;
    document.head.append(style);
    dialog = document.createElement('dialog');
    dialog.id = 'tafel';
    dialog.setAttribute('aria-labelledby', 'tafel-title');
    dialog.innerHTML = kHtml;
    document.body.append(dialog);
    board = new (host.library().Board)();

    const controls = host.library().boardControls(host.separator());
    options($('cbAnsicht'), controls.kinds.map((name, i) => [i, name]));
    options($('cbFarben'), controls.themes.map((name, i) => [i, name]));
    fillSteps();
    for (const [id, min, max] of [['slN', controls.nMin, controls.nMax], ['slP', controls.pMin, controls.pMax]]) {
      $(id).min = String(min);
      $(id).max = String(max);
    }
    $('cbAnsicht').addEventListener('change', () => { board.setKind(Number($('cbAnsicht').value)); schedule(); });
    $('cbFarben').addEventListener('change', () => { board.setTheme(Number($('cbFarben').value)); schedule(); });
    $('chNormal').addEventListener('change', () => { board.setNormalCurve($('chNormal').checked); schedule(); });
    $('chWertachse').addEventListener('change', () => { board.setFixedAxis($('chWertachse').checked); schedule(); });
    $('cbSchritt').addEventListener('change', () => {
      board.setStep(Number($('cbSchritt').value), host.separator());
      schedule();
    });
    for (const id of ['slN', 'slP']) {
      $(id).addEventListener('input', () => readSliders(Number($('slN').value), Number($('slP').value)));
      // The keys step as the desktop's slider does: the arrows by the slider's step, Page Up
      // and Page Down by ten.
      $(id).addEventListener('keydown', (event) => {
        if (event.altKey || event.ctrlKey || event.metaKey) return;
        const direction = { ArrowRight: 1, ArrowUp: 1, ArrowLeft: -1, ArrowDown: -1, PageUp: 1, PageDown: -1 }[event.key];
        if (!direction) return;
        event.preventDefault();
        moveSlider(id, direction, event.key.startsWith('Page'));
      });
    }
    // On the picture, the arrow keys move the sliders: ← → n, ↑ ↓ p.
    $('pbTafel').addEventListener('keydown', (event) => {
      if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
      const move = { ArrowLeft: ['slN', -1], ArrowRight: ['slN', 1], ArrowDown: ['slP', -1], ArrowUp: ['slP', 1] }[event.key];
      if (!move) return;
      event.preventDefault();
      moveSlider(move[0], move[1], false);
    });
    for (const id of kFields) $(id).addEventListener('input', readFields);
    $('btVollbild').addEventListener('click', toggleFullScreen);
    $('btUebernehmen').addEventListener('click', () => {
      const state = board.state(host.separator());
      host.carryOver(String(state.n), state.pText.replace(/^p = /, ''));
    });
    $('btTafelSchliessen').addEventListener('click', close);
    dialog.addEventListener('keydown', (event) => {
      const plain = !event.ctrlKey && !event.altKey && !event.shiftKey && !event.metaKey;
      if (event.key === 'Escape' && plain) {
        event.preventDefault();
        if (isFull()) document.exitFullscreen().catch(() => {});
        else close();
        return;
      }
      // Tab and Shift+Tab go round the view's controls, as in a window of its own.
      if (event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey) {
        const controls = [...dialog.querySelectorAll('button, input, select, [tabindex="0"]')]
          .filter((control) => !control.disabled && control.offsetParent !== null);
        const at = controls.indexOf(document.activeElement);
        const last = event.shiftKey ? 0 : controls.length - 1;
        if (controls.length > 0 && (at === last || at < 0)) {
          event.preventDefault();
          controls[event.shiftKey ? controls.length - 1 : 0].focus();
        }
        return;
      }
      if (event.key === 'F11' && plain) {
        event.preventDefault();
        toggleFullScreen();
        return;
      }
      const target = event.altKey && !event.ctrlKey && !event.metaKey && kAccessKeys[event.code];
      if (target) {
        event.preventDefault();
        const control = $(target);
        control.focus();
        if (control.type === 'checkbox' || control.tagName === 'BUTTON') control.click();
      }
    });
    // Escape is handled above; a cancel the browser sends otherwise closes it the same way.
    dialog.addEventListener('cancel', (event) => {
      event.preventDefault();
      close();
    });
    dialog.addEventListener('close', () => {
      if (isFull()) document.exitFullscreen().catch(() => {});
      const target = returnTo;
      returnTo = null;
      if (target && target.isConnected && typeof target.focus === 'function') target.focus();
    });
    document.addEventListener('fullscreenchange', () => {
      dialog.classList.toggle('full', isFull());
      schedule();
    });
    new ResizeObserver(schedule).observe($('pbTafel').parentElement);
    // A new device pixel ratio (zoom, another screen) gets the picture at the new ratio.
    const watchRatio = () => {
      matchMedia('(resolution: ' + ratio() + 'dppx)').addEventListener('change', () => { schedule(); watchRatio(); }, { once: true });
    };
    watchRatio();
  }

  // Opens the view of the main view's chart, marked with the rejection region of the
  // Hypothesentest shown for this very chart, else with the Auswertung's interval while the
  // Auswertung is shown.
  function open() {
    const chart = host.chart();
    if (!chart || !chart.hasChart() || isOpen()) return;
    if (!dialog) build();
    returnTo = document.activeElement;
    board.follow(chart, host.separator());
    const test = host.shownTest();
    if (test) board.markTestOnOpening(chart, host.auswertungOpen(), test, host.separator());
    else board.markOnOpening(chart, host.auswertungOpen(), host.separator());
    const state = board.state(host.separator());
    $('tfVon').value = state.from;
    $('tfBis').value = state.to;
    dialog.showModal();
    redraw();
    $('pbTafel').focus();
  }

  function close() {
    if (isOpen()) dialog.close();
  }

  // A new chart of the main view: shown at once where the view is open.
  function chartChanged() {
    if (!isOpen()) return;
    board.follow(host.chart(), host.separator());
    schedule();
  }

  // A new decimal separator: the fields are read again with it, and every text is written
  // anew.
  function separatorChanged() {
    if (!dialog) return;
    fillSteps();
    board.setFields(...kFields.map((id) => $(id).value), host.separator());
    if (isOpen()) redraw();
  }

  function attach(mainView) {
    host = mainView;
  }

  // The view's state (the library's Board) once it was opened, else null.
  const boardOnceOpened = () => board;

  return { attach, open, close, isOpen, chartChanged, separatorChanged, redraw, board: boardOnceOpened };
})();
