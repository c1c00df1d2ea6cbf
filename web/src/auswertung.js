// The "Auswertung" of the chart shown, as the desktop's window has it: B(n; p) with μ, σ, the
// modes and the Laplace condition; the table of P(X = k), P(X ≤ k) and P(X ≥ k) with 4, 6
// or 10 decimals; P(a ≤ X ≤ b) for an interval typed in, whose bars are marked on the chart
// while the Auswertung is shown; the σ intervals; the rejection regions of the three tests
// at a level α typed in; "Hypothesentest …" opens the test of its chart. Every text and
// every reading rule is the library's.
//
// It is a dialog of the page that leaves the chart in sight and usable (not modal), beside
// the chart where the window is wide enough and below it otherwise. A field refuses a value
// it cannot use with a message beside it, and the last good value stays in effect. Escape or
// "Schließen" closes it and gives the focus back to where it was; the fields stay as they
// were for the next opening.
'use strict';

const StabplotAuswertung = (() => {
  const $ = (id) => document.getElementById(id);
  let host = null;   // { chart(), separator(), repaint() } of the main view
  let returnTo = null;

  const escape = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;');
  const decimals = () => Number($('cbStellen').value);
  // The letters underlined in the labels and what each reaches, as on the desktop.
  const kAccessKeys = { KeyN: 'cbStellen', KeyK: 'btKopieren', KeyA: 'edVon', KeyB: 'edBis', KeyI: 'edAlpha', KeyH: 'btHypothesentest' };

  function isOpen() {
    return $('auswertung').open;
  }

  // A field's message beside it; the field is marked invalid and described by it while
  // there is one.
  function showMessage(field, label, message) {
    label.textContent = message;
    label.hidden = message === '';
    field.setAttribute('aria-invalid', message === '' ? 'false' : 'true');
  }

  function readInterval() {
    const chart = host.chart();
    const message = chart.readInterval($('edVon').value, $('edBis').value);
    showMessage($('edVon'), $('lbIntervallFehler'), message);
    // A screen reader hears the message with the fields, or else P(a ≤ X ≤ b), so that each
    // change of it is heard while typing.
    for (const field of [$('edVon'), $('edBis')]) {
      field.setAttribute('aria-invalid', message === '' ? 'false' : 'true');
      field.setAttribute('aria-describedby', message === '' ? 'lbIntervall' : 'lbIntervallFehler');
    }
  }

  function readAlpha() {
    const reading = host.chart().readAlpha($('edAlpha').value, host.separator());
    showMessage($('edAlpha'), $('lbAlphaFehler'), reading.message);
  }

  function fillTable() {
    const lines = host.chart().table(decimals(), host.separator()).split('\n').filter((line) => line !== '');
    const row = (cells, header) => '<tr>' + cells.map((cell, i) => {
      if (header) return '<th scope="col">' + escape(cell) + '</th>';
      // Each row is headed by its k, which a screen reader reads with each cell.
      return i === 0 ? '<th scope="row">' + escape(cell) + '</th>' : '<td>' + escape(cell) + '</td>';
    }).join('') + '</tr>';
    $('tbWerte').tHead.innerHTML = row(lines[0].split('\t'), true);
    $('tbWerte').tBodies[0].innerHTML = lines.slice(1).map((line) => row(line.split('\t'), false)).join('');
  }

  // Every line, table and region anew from the library, for the values in effect.
  function update() {
    const texts = host.chart().texts(decimals(), host.separator());
    if (!texts) return;
    $('lbVerteilung').textContent = texts.distribution;
    $('lbKennwerte').textContent = texts.measures;
    $('lbLaplace').textContent = texts.laplace;
    $('lbIntervall').textContent = texts.interval;
    $('tbSigma').tBodies[0].innerHTML = texts.sigmaRows
      .map((cells) => '<tr><th scope="row">' + escape(cells[0]) + '</th><td>' + escape(cells[1]) + '</td><td>' + escape(cells[2]) + '</td></tr>')
      .join('');
    $('lbLinks').textContent = texts.leftSided;
    $('lbRechts').textContent = texts.rightSided;
    $('lbZweiseitig').textContent = texts.twoSided;
    fillTable();
  }

  // The bars to mark on the chart: those of the interval while the Auswertung is shown.
  function marks() {
    const chart = host && host.chart();
    if (!isOpen() || !chart || !chart.hasChart()) return [];
    return chart.markedBars();
  }

  function open() {
    const chart = host.chart();
    if (!chart || !chart.hasChart()) return;
    if (!isOpen()) {
      returnTo = document.activeElement;
      update();
      $('auswertung').show();
      host.repaint();
    }
    $('cbStellen').focus();
  }

  function close() {
    if (!isOpen()) return;
    $('auswertung').close();
  }

  // A new chart: the fields are read again against its n, and the texts follow it; the
  // main view then paints it with its marks.
  function chartChanged() {
    readInterval();
    if (isOpen()) update();
  }

  // A new decimal separator: a good α is written anew with it; a refused text stays as
  // typed, and its message is made anew.
  function separatorChanged() {
    if ($('lbAlphaFehler').hidden) $('edAlpha').value = host.chart().alphaText(host.separator());
    readAlpha();
    readInterval();
    if (host.chart().hasChart()) update();
  }

  function copyTable() {
    const chart = host.chart();
    if (navigator.clipboard && chart.hasChart())
      return navigator.clipboard.writeText(chart.table(decimals(), host.separator())).catch(() => {});
    return Promise.resolve();
  }

  function attach(mainView) {
    host = mainView;
    $('edAlpha').value = host.chart().alphaText(host.separator());
    for (const [field, read] of [[$('edVon'), readInterval], [$('edBis'), readInterval], [$('edAlpha'), readAlpha]]) {
      field.addEventListener('input', () => {
        read();
        update();
        host.repaint();
      });
    }
    $('cbStellen').addEventListener('change', update);
    $('btKopieren').addEventListener('click', copyTable);
    // Ctrl+C in the table copies the whole table, as on the desktop.
    $('tbWerte-scroll').addEventListener('keydown', (event) => {
      if ((event.ctrlKey || event.metaKey) && !event.altKey && event.key.toLowerCase() === 'c' && !String(getSelection())) {
        event.preventDefault();
        copyTable();
      }
    });
    $('btSchliessen').addEventListener('click', close);
    // The test of the chart shown, as the desktop's button opens it.
    $('btHypothesentest').addEventListener('click', () => host.openTest());
    $('auswertung').addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && !event.ctrlKey && !event.altKey && !event.shiftKey && !event.metaKey) {
        event.preventDefault();
        close();
        return;
      }
      // The desktop window's access keys: Alt and the underlined letter of a label.
      const target = event.altKey && !event.ctrlKey && !event.metaKey && kAccessKeys[event.code];
      if (target) {
        event.preventDefault();
        $(target).focus();
        if (target === 'btKopieren') copyTable();
        if (target === 'btHypothesentest') host.openTest();
      }
    });
    $('auswertung').addEventListener('close', () => {
      host.repaint();
      const target = returnTo;
      returnTo = null;
      if (target && target.isConnected && typeof target.focus === 'function') target.focus();
    });
  }

  return { attach, open, close, isOpen, marks, chartChanged, separatorChanged, copyTable };
})();
