// The dialog "Simulation": runs of the chart's B(n; p) from one seed, made by the library's
// generator (Simulation of the module), so that the same seed gives the same counts here, on
// the desktop and in the exporter. More runs continue the same sequence. The runs are made in
// slices between the frames, each slice about 10 ms, so that the page stays responsive, with
// their progress and a button that stops them. The dialog shows the relative frequencies over
// the exact bars (the library's drawing, with its legend; each bar's line in its tooltip and
// in a table), the share of hits against the number of trials with p and the band
// p ± 1,96·√(p(1 − p)/N), a Galton board for n ≤ 30 whose balls fall by the runs' own trials,
// and the tests at the level α on the runs with what their share of rejections means.
//
// Like the Hypothesentest it leaves the chart usable (not modal); Escape or "Schließen" closes
// it and gives the focus back. It follows the chart the main view draws, with the same seed
// and the same number of runs.
'use strict';

const StabplotSimulation = (() => {
  let host = null;  // { chart(), library(), separator() } of the main view
  const $ = (id) => document.getElementById(id);
  const kMore = [1, 10, 100, 1000, 10000];
  const kSliceMs = 10;
  const kGaltonMaxN = 30;
  // The Galton board's speeds: rows a ball falls per second, and balls let go per row.
  const kSpeeds = [[2, 1], [4, 1], [8, 2], [12, 4], [20, 7]];
  const kSpeedNames = ['sehr langsam', 'langsam', 'mittel', 'schnell', 'sehr schnell'];

  let dialog = null, model = null, returnTo = null;
  let shownChart = '';     // the main view's chart the runs are of (its description)
  let pending = 0, total = 0, done = 0;  // the runs asked for and not yet made
  let sliceRuns = 1000;    // runs per slice, adapted to kSliceMs
  let frame = 0;
  let state = null;        // the last state of the runs
  let focusK = -1;         // the bar the keyboard is at
  // The Galton board: balls in flight { path, start }; paused; the time of the board.
  // landed: the runs of each k made, less those still in flight.
  let balls = [], paused = false, boardTime = 0, lastFrame = 0, toRelease = 0, landed = [];

  const formatCount = (value) => String(value).replace(/\B(?=(\d{3})+(?!\d))/g, '\u202f');
  const moreText = (m) => '+' + formatCount(m);

  function make() {
    dialog = document.createElement('dialog');
    dialog.id = 'simulation';
    dialog.className = 'question';
    dialog.setAttribute('aria-labelledby', 'simulation-title');
    dialog.innerHTML =
      '<h2 id="simulation-title" class="caption">Simulation</h2>' +
      '<p id="smVerteilung" class="distribution"></p>' +
      '<div class="question-fields">' +
      '<label for="smSeed"><u>S</u>tartwert:</label>' +
      '<input id="smSeed" type="text" inputmode="numeric" spellcheck="false" autocomplete="off" placeholder="vom Programm gewählt">' +
      '<p id="smSeed-fehler" class="field-message" aria-live="polite" hidden></p>' +
      '</div>' +
      '<p id="smGewaehlt"></p>' +
      '<div class="sim-buttons"><button id="smNeu" class="button" type="button"><u>N</u>eu starten</button></div>' +
      '<div class="sim-buttons" role="group" aria-label="Weitere Wiederholungen">' +
      kMore.map((m) => `<button id="smMehr${m}" class="button" type="button" aria-label="${formatCount(m)} ${m === 1 ? 'weitere Wiederholung' : 'weitere Wiederholungen'}">${moreText(m)}</button>`).join('') +
      '</div>' +
      '<div id="smLauf" class="sim-progress" hidden><progress id="smFortschritt" max="1" value="0" aria-label="Fortschritt der Wiederholungen"></progress>' +
      '<button id="smStopp" class="button" type="button">Anhalten</button></div>' +
      '<p id="smStand" role="status" aria-live="polite"></p>' +
      '<div id="smZeilen" class="question-results"></div>' +
      '<div class="sim-picture">' +
      '<canvas id="smBild" class="sim-chart" tabindex="0" role="img" aria-label="Relative Häufigkeiten über den Stäben von P(X = k)" aria-describedby="smStand"></canvas>' +
      '<div id="smTip" class="tooltip" role="tooltip" hidden></div></div>' +
      '<details><summary>Tabelle der Häufigkeiten</summary><table id="smTabelle" class="sim-table"><caption>Häufigkeiten der Trefferzahlen k</caption>' +
      '<thead><tr><th scope="col">k</th><th scope="col">Anzahl, h(k) und P(X = k)</th></tr></thead><tbody></tbody></table></details>' +
      '<h3 class="sim-heading">Anteil der Treffer und Anzahl der Versuche</h3>' +
      '<canvas id="smAnteil" class="sim-curve" role="img" aria-label="Anteil der Treffer gegen die Anzahl der Versuche N, mit p und dem Band p ± 1,96·√(p(1 − p)/N)" aria-describedby="smAnteilText"></canvas>' +
      '<p class="sim-legend"><span class="swatch share"></span>Anteil der Treffer <span class="swatch p"></span>p <span class="swatch band"></span>p ± 1,96·√(p(1 − p)/N) (Anzahl der Versuche N logarithmisch)</p>' +
      '<p id="smAnteilText" class="hidden"></p>' +
      '<div id="smGaltonTeil"><h3 class="sim-heading">Galtonbrett</h3>' +
      '<label class="check"><input id="smGalton" type="checkbox"><span>Wiederholungen als Kugeln im <u>G</u>altonbrett</span></label>' +
      '<div class="sim-buttons"><label for="smTempo">Ges<u>c</u>hwindigkeit:</label>' +
      '<input id="smTempo" type="range" min="0" max="4" value="2" aria-valuetext="mittel">' +
      '<button id="smPause" class="button" type="button" aria-pressed="false">Pause</button>' +
      '<button id="smEnde" class="button" type="button">Zum Ende</button></div>' +
      '<canvas id="smBrett" class="sim-board" role="img" aria-label="Galtonbrett" aria-describedby="smStand"></canvas></div>' +
      '<h3 class="sim-heading">Simulierte Tests</h3>' +
      '<div class="question-fields"><label for="smAlpha">Signifikanzniveau <u>α</u>:</label>' +
      '<input id="smAlpha" type="text" inputmode="decimal" spellcheck="false" autocomplete="off">' +
      '<p id="smAlpha-fehler" class="field-message" aria-live="polite" hidden></p>' +
      '<label for="smP0">H0: p = <u>p</u>₀:</label>' +
      '<input id="smP0" type="text" inputmode="decimal" spellcheck="false" autocomplete="off" placeholder="p der Wiederholungen">' +
      '<p id="smP0-fehler" class="field-message" aria-live="polite" hidden></p></div>' +
      '<div id="smTests" class="question-results"></div>' +
      '<div class="buttons"><button id="simulation-schliessen" class="button" type="button">Schließen</button></div>';
    document.querySelector('.workspace').appendChild(dialog);
    model = new (host.library().Simulation)();
    $('smAlpha').value = model.tests('', '', host.separator()).alpha;
    $('simulation-schliessen').addEventListener('click', close);
    $('smNeu').addEventListener('click', () => restart(0));
    for (const m of kMore) $('smMehr' + m).addEventListener('click', () => more(m));
    $('smStopp').addEventListener('click', stop);
    $('smSeed').addEventListener('input', () => showMessage($('smSeed'), ''));
    $('smSeed').addEventListener('keydown', (event) => {
      if (event.key === 'Enter') { event.preventDefault(); restart(0); }
    });
    $('smAlpha').addEventListener('input', showTests);
    $('smP0').addEventListener('input', showTests);
    $('smGalton').addEventListener('change', () => { finishBoard(); paintBoard(); });
    $('smTempo').addEventListener('input', () => $('smTempo').setAttribute('aria-valuetext', kSpeedNames[speed()]));
    $('smPause').addEventListener('click', () => {
      paused = !paused;
      $('smPause').textContent = paused ? 'Weiter' : 'Pause';
      $('smPause').setAttribute('aria-pressed', String(paused));
      if (!paused) schedule();
    });
    $('smEnde').addEventListener('click', () => { finishBoard(); update(true); });
    const keys = { KeyS: 'smSeed', KeyN: 'smNeu', KeyG: 'smGalton', KeyC: 'smTempo' };
    dialog.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && !event.ctrlKey && !event.altKey && !event.shiftKey && !event.metaKey) {
        event.preventDefault();
        close();
        return;
      }
      const target = event.altKey && !event.ctrlKey && !event.metaKey && (event.code === 'KeyA' ? 'smAlpha' : event.code === 'KeyP' ? 'smP0' : keys[event.code]);
      if (target) {
        event.preventDefault();
        $(target).focus();
      }
    });
    dialog.addEventListener('close', () => {
      stop();
      const target = returnTo;
      returnTo = null;
      if (target && target.isConnected && typeof target.focus === 'function') target.focus();
    });
    const bild = $('smBild');
    bild.addEventListener('pointermove', (event) => pointAt(event));
    bild.addEventListener('pointerdown', (event) => pointAt(event));
    bild.addEventListener('pointerleave', (event) => { if (event.pointerType === 'mouse') hideTip(); });
    bild.addEventListener('keydown', barKeys);
    bild.addEventListener('blur', () => { focusK = -1; hideTip(); paintChart(); });
  }

  const speed = () => Number($('smTempo').value);
  const galtonOn = () => state && state.n <= kGaltonMaxN && $('smGalton').checked;

  function showMessage(field, message) {
    const label = $(field.id + '-fehler');
    label.textContent = message;
    label.hidden = message === '';
    field.setAttribute('aria-invalid', message === '' ? 'false' : 'true');
    if (message === '') field.removeAttribute('aria-describedby');
    else field.setAttribute('aria-describedby', label.id);
  }

  // Starts the runs anew for the chart shown, then makes `runs` of them; false where the
  // seed does not read.
  function restart(runs, seedText = $('smSeed').value) {
    stop();
    const message = model.start(host.chart(), seedText);
    showMessage($('smSeed'), message);
    if (message !== '') {
      $('smSeed').focus();
      return false;
    }
    shownChart = host.chart().description(host.separator()).name;
    balls = [];
    state = model.state(host.separator());
    landed = state.counts.slice();
    $('smGaltonTeil').hidden = state.n > kGaltonMaxN;
    update(true);
    if (runs > 0) more(runs);
    return true;
  }

  // m more runs, at once or as balls of the Galton board.
  function more(m) {
    if (!state) return;
    const room = state.maxRuns - state.runs - pending;
    const wanted = Math.min(m, room);
    if (wanted <= 0) return;
    if (pending === 0) { total = 0; done = 0; }
    pending += wanted;
    total += wanted;
    $('smLauf').hidden = false;
    $('smStand').textContent = 'Die Wiederholungen laufen …';
    schedule();
  }

  function stop() {
    pending = 0;
    total = 0;
    done = 0;
    toRelease = 0;
    if (frame) cancelAnimationFrame(frame);
    frame = 0;
    if (dialog) {
      $('smLauf').hidden = true;
      if (state) update(true);
    }
  }

  function schedule() {
    if (!frame) frame = requestAnimationFrame(tick);
  }

  // One frame: a slice of runs, or the Galton board's balls moved on.
  function tick(now) {
    frame = 0;
    if (!dialog || !dialog.open) return;
    if (galtonOn()) {
      animate(now);
      return;
    }
    if (pending > 0) {
      const start = performance.now();
      const made = model.run(Math.min(pending, sliceRuns));
      const spent = performance.now() - start;
      sliceRuns = Math.max(1, Math.min(1e6, Math.round(sliceRuns * Math.min(2, spent > 0 ? kSliceMs / spent : 2))));
      pending = made > 0 ? pending - made : 0;
      done += made;
      update(pending === 0);
      if (pending > 0) schedule();
    }
  }

  // The board's balls: each one run, its trials drawn as it is let go, so that the counts
  // are the runs' own; it falls a row per step, left for a miss and right for a hit.
  function animate(now) {
    const [rowsPerSecond, perRow] = kSpeeds[speed()];
    const elapsed = lastFrame ? Math.min(now - lastFrame, 100) : 0;
    lastFrame = now;
    if (!paused) {
      boardTime += elapsed / 1000 * rowsPerSecond;
      toRelease += elapsed / 1000 * rowsPerSecond * perRow;
      while (toRelease >= 1 && pending > 0) {
        toRelease -= 1;
        const path = model.runTrials();
        if (path === '') { pending = 0; break; }
        pending -= 1;
        done += 1;
        balls.push({ path, start: boardTime - toRelease / (rowsPerSecond * perRow) * rowsPerSecond });
      }
      if (pending === 0) toRelease = 0;
      const n = state.n;
      balls = balls.filter((ball) => {
        if (boardTime - ball.start < n + 1) return true;
        land(ball);
        return false;
      });
    }
    update(pending === 0 && balls.length === 0);
    paintBoard();
    if (pending > 0 || balls.length > 0) schedule();
    else lastFrame = 0;
  }

  const hitsOf = (path) => { let k = 0; for (const c of path) if (c === '1') ++k; return k; };
  function land(ball) {
    const k = hitsOf(ball.path);
    landed[k] = (landed[k] || 0) + 1;
  }

  // Every ball in flight and every run asked for lands at once.
  function finishBoard() {
    if (!state) return;
    for (const ball of balls) land(ball);
    balls = [];
    if (pending > 0) {
      done += model.run(pending);
      pending = 0;
    }
    toRelease = 0;
    state = model.state(host.separator());
    landed = state.counts.slice();
    if (frame) cancelAnimationFrame(frame);
    frame = 0;
    lastFrame = 0;
    $('smLauf').hidden = true;
  }

  // The dialog's texts and pictures for the runs so far: while they run, the pictures five
  // times and the texts twice a second; the table and the screen reader's status where the
  // runs have ended (`settled`).
  let lastTexts = 0, lastPictures = 0;
  function update(settled) {
    const now = performance.now();
    $('smFortschritt').value = total > 0 ? done / total : 0;
    if (settled) $('smLauf').hidden = true;
    if (!settled && now - lastPictures < 200) return;
    state = model.state(host.separator());
    lastPictures = now;
    if (!settled && now - lastTexts < 500) {
      paintChart();
      paintShare();
      return;
    }
    lastTexts = now;
    $('smVerteilung').textContent = state.heading;
    $('smGewaehlt').textContent = state.picked ? 'Startwert ' + state.seed + ' (vom Programm gewählt; zum Wiederholen eintippen)' : '';
    const lines = $('smZeilen');
    lines.replaceChildren(...state.lines.map((text) => { const p = document.createElement('p'); p.textContent = text; return p; }));
    for (const m of kMore) $('smMehr' + m).disabled = state.runs + pending >= state.maxRuns;
    paintChart();
    paintShare();
    if (!galtonOn()) {
      landed = state.counts.slice();
      paintBoard();
    }
    if (settled) {
      $('smStand').textContent = state.heading;
      const rows = model.table(host.separator()).map((line, k) => {
        const row = document.createElement('tr');
        const th = document.createElement('th');
        th.scope = 'row';
        th.textContent = String(k);
        const td = document.createElement('td');
        td.textContent = line;
        row.append(th, td);
        return row;
      });
      $('smTabelle').tBodies[0].replaceChildren(...rows);
      $('smAnteilText').textContent = state.lines[0] || '';
      showTests();
    }
  }

  function showTests() {
    const tests = model.tests($('smAlpha').value, $('smP0').value, host.separator());
    showMessage($('smAlpha'), tests.message);
    showMessage($('smP0'), tests.p0Message);
    const box = $('smTests');
    const paragraphs = [tests.heading, ...tests.lines].filter((t) => t !== '').map((text) => {
      const p = document.createElement('p');
      p.textContent = text;
      return p;
    });
    if (tests.meaning) {
      const p = document.createElement('p');
      p.className = 'sim-meaning';
      p.textContent = tests.meaning;
      paragraphs.push(p);
    }
    box.replaceChildren(...paragraphs);
  }

  const ratio = () => { const r = window.devicePixelRatio; return Number.isFinite(r) && r > 0 ? r : 1; };

  function paintChart() {
    const library = host.library();
    const overlay = focusK >= 0 && host.chart().bar(focusK)
      ? { outline: host.chart().bar(focusK), outlineColor: '#000000' } : undefined;
    StabplotRaster.draw($('smBild'), model.draw(), library.chartWidth, library.chartHeight, ratio(), overlay);
  }

  // The share of hits against the trials, the trials on a logarithmic axis from 1 to the
  // next power of ten, the share from 0 to 1.
  function paintShare() {
    const canvas = $('smAnteil');
    const width = 420, height = 200, r = ratio();
    canvas.width = Math.round(width * r);
    canvas.height = Math.round(height * r);
    const g = canvas.getContext('2d');
    g.setTransform(r, 0, 0, r, 0, 0);
    g.fillStyle = '#ffffff';
    g.fillRect(0, 0, width, height);
    const left = 40, right = width - 24, top = 10, bottom = height - 26;
    const points = model.points();
    const last = points.length >= 2 ? points[points.length - 2] : 1;
    const decades = Math.max(1, Math.ceil(Math.log10(Math.max(last, 10))));
    const x = (n) => left + (right - left) * Math.log10(Math.max(n, 1)) / decades;
    const y = (share) => bottom - (bottom - top) * share;
    const p = state.p, sep = host.separator();
    // The band, p and the axes.
    g.fillStyle = 'rgba(0, 80, 200, 0.15)';
    g.beginPath();
    const steps = 100;
    for (let i = 0; i <= steps; ++i) {
      const n = Math.pow(10, decades * i / steps);
      g.lineTo(x(n), y(Math.min(1, p + 1.96 * Math.sqrt(p * (1 - p) / n))));
    }
    for (let i = steps; i >= 0; --i) {
      const n = Math.pow(10, decades * i / steps);
      g.lineTo(x(n), y(Math.max(0, p - 1.96 * Math.sqrt(p * (1 - p) / n))));
    }
    g.fill();
    g.strokeStyle = '#c00000';
    g.lineWidth = 1;
    g.beginPath();
    g.moveTo(left, y(p));
    g.lineTo(right, y(p));
    g.stroke();
    g.strokeStyle = '#000000';
    g.beginPath();
    g.moveTo(left, top);
    g.lineTo(left, bottom);
    g.lineTo(right, bottom);
    g.stroke();
    g.fillStyle = '#000000';
    g.font = '11px sans-serif';
    g.textAlign = 'right';
    g.textBaseline = 'middle';
    for (const share of [0, 0.5, 1]) {
      g.fillText(String(share).replace('.', sep), left - 4, y(share));
      g.beginPath(); g.moveTo(left - 3, y(share)); g.lineTo(left, y(share)); g.stroke();
    }
    g.textAlign = 'center';
    g.textBaseline = 'top';
    for (let d = 0; d <= decades; ++d) {
      g.fillText(formatCount(Math.pow(10, d)), x(Math.pow(10, d)), bottom + 4);
      g.beginPath(); g.moveTo(x(Math.pow(10, d)), bottom); g.lineTo(x(Math.pow(10, d)), bottom + 3); g.stroke();
    }
    g.fillText('N', right - 4, bottom + 14);
    // The share after each point.
    g.strokeStyle = '#0050c8';
    g.lineWidth = 1.5;
    g.beginPath();
    for (let i = 0; i + 1 < points.length; i += 2) g.lineTo(x(points[i]), y(points[i + 1] / points[i]));
    g.stroke();
  }

  // The Galton board: pegs in n rows, the balls in flight, the boxes with the balls landed.
  function paintBoard() {
    if (!state || state.n > kGaltonMaxN) return;
    const canvas = $('smBrett');
    const width = 420, height = 300, r = ratio();
    if (canvas.width !== Math.round(width * r)) canvas.width = Math.round(width * r);
    if (canvas.height !== Math.round(height * r)) canvas.height = Math.round(height * r);
    const g = canvas.getContext('2d');
    g.setTransform(r, 0, 0, r, 0, 0);
    g.fillStyle = '#ffffff';
    g.fillRect(0, 0, width, height);
    const n = state.n, rowsHeight = 180, boxTop = rowsHeight + 16;
    const dx = (width - 20) / (n + 1), dy = rowsHeight / (n + 1);
    const px = (row, hits) => width / 2 + (hits - row / 2) * dx;
    g.fillStyle = '#707070';
    for (let row = 0; row < n; ++row)
      for (let i = 0; i <= row; ++i) g.fillRect(px(row, i) - 1, 10 + row * dy - 1, 2, 2);
    // The boxes: the runs made, less the balls still in flight.
    const counts = landed;
    const most = Math.max(1, ...counts);
    g.fillStyle = '#ff0000';
    for (let k = 0; k <= n; ++k) {
      const h = (height - boxTop - 4) * counts[k] / most;
      g.fillRect(px(n, k) - dx * 0.35, height - 4 - h, dx * 0.7, h);
    }
    g.strokeStyle = '#000000';
    g.beginPath();
    for (let k = 0; k <= n + 1; ++k) {
      g.moveTo(px(n, k) - dx / 2, boxTop);
      g.lineTo(px(n, k) - dx / 2, height - 4);
    }
    g.moveTo(px(n, 0) - dx / 2, height - 4);
    g.lineTo(px(n, n) + dx / 2, height - 4);
    g.stroke();
    g.fillStyle = '#0050c8';
    const radius = Math.max(1.5, Math.min(4, dx / 4));
    for (const ball of balls) {
      const t = Math.max(0, boardTime - ball.start);
      const row = Math.min(Math.floor(t), n);
      let hits = 0;
      for (let i = 0; i < row; ++i) if (ball.path[i] === '1') ++hits;
      const f = Math.min(t - row, 1);
      const next = row < n && ball.path[row] === '1' ? hits + 1 : hits;
      const xNow = px(row, hits), xNext = row < n ? px(row + 1, next) : xNow;
      const yNow = 10 + row * dy - 6, yNext = row < n ? yNow + dy : boxTop + (height - boxTop) * f;
      g.beginPath();
      g.arc(xNow + (xNext - xNow) * f, row < n ? yNow + (yNext - yNow) * f : yNext, radius, 0, 2 * Math.PI);
      g.fill();
    }
  }

  // The tooltip of a bar: its line of the table, by pointer, finger and keyboard.
  function showTip(k, x, y) {
    const tip = $('smTip');
    const lines = state && state.runs > 0 ? model.table(host.separator()) : [];
    if (k < 0 || k >= lines.length) { hideTip(); return; }
    tip.textContent = lines[k];
    tip.hidden = false;
    tip.style.left = Math.max(0, x + 12) + 'px';
    tip.style.top = Math.max(0, y + 12) + 'px';
  }
  function hideTip() {
    $('smTip').hidden = true;
  }
  function pointAt(event) {
    const canvas = $('smBild'), box = canvas.getBoundingClientRect();
    const scale = host.library().chartWidth / box.width;
    const x = Math.floor((event.clientX - box.left) * scale), y = Math.floor((event.clientY - box.top) * scale);
    showTip(host.chart().barAt(x, y), event.clientX - box.left, event.clientY - box.top);
  }
  function barKeys(event) {
    if (!state || event.altKey || event.ctrlKey || event.metaKey) return;
    const n = state.n;
    const moves = { ArrowRight: focusK + 1, ArrowUp: focusK + 1, ArrowLeft: focusK - 1, ArrowDown: focusK - 1, Home: 0, End: n };
    if (event.key === 'Escape' && focusK >= 0) {
      event.preventDefault();
      event.stopPropagation();
      focusK = -1;
      hideTip();
      paintChart();
      return;
    }
    if (!(event.key in moves)) return;
    event.preventDefault();
    focusK = Math.max(0, Math.min(n, focusK < 0 && event.key !== 'End' ? 0 : moves[event.key]));
    const bar = host.chart().bar(focusK);
    const scale = $('smBild').getBoundingClientRect().width / host.library().chartWidth;
    showTip(focusK, bar ? bar[2] * scale : 0, bar ? bar[1] * scale : 0);
    $('smStand').textContent = $('smTip').textContent;
    paintChart();
  }

  function open() {
    if (!host.chart() || !host.chart().hasChart()) return;
    if (!dialog) make();
    if (!dialog.open) {
      returnTo = document.activeElement;
      dialog.show();
    }
    if (!model.started() || shownChart !== host.chart().description(host.separator()).name) restart(0);
    $('smMehr100').focus();
  }

  function close() {
    if (dialog && dialog.open) dialog.close();
  }

  // A new chart of the main view: the same seed and number of runs for its n and p.
  function chartChanged() {
    if (!dialog || !model.started()) return;
    const runs = state ? state.runs : 0;
    const seed = state ? state.seed : '';
    if (dialog.open) restart(runs, seed);
    else shownChart = '';
  }

  function separatorChanged() {
    if (!dialog || !model.started()) return;
    const tests = model.tests($('smAlpha').value, $('smP0').value, host.separator());
    if (tests.message === '') $('smAlpha').value = tests.alpha;
    update(true);
  }

  return {
    attach: (mainView) => { host = mainView; }, open, close, chartChanged, separatorChanged,
    isOpen: () => !!(dialog && dialog.open),
    repaint: () => { if (dialog && state) { paintChart(); paintShare(); paintBoard(); } },
  };
})();
