// The dialogs "Hypothesentest" and "Umkehraufgaben", as the desktop's windows of the same
// names have them: the binomial test of H0: p = p₀ with its decision rule in words, α, β and
// the power for p₁, the decision for an observed k, the chart of B(n; p₀) with the
// rejection region and the operating characteristic or power function; and the three
// inverse questions (the smallest n, the p, the k), each answer with its neighbour, with the
// chart of the question last changed. Every text, message and drawing is the library's
// (Test and Inverse of the module); the page only shows them.
//
// Both are dialogs of the page that leave the chart usable (not modal), as the desktop's
// windows leave the main window. Their content is made on the first opening, so that the
// page's start does not pay for it. A field refuses a value it cannot use with the message
// beside it, and the value the user last left in it (or its preset) stays in effect, the
// results saying so; a screen reader hears each field with
// its message, or else with the results, so that a change is heard while typing. Escape or
// "Schließen" closes a dialog and gives the focus back to where it was.
'use strict';

const StabplotQuestions = (() => {
  let host = null;   // { chart(), library(), separator() } of the main view
  const $ = (id) => document.getElementById(id);

  // A field's message beside it: the field is marked invalid and described by the message
  // while there is one, else by `results`.
  function showMessage(field, message, results) {
    const label = $(field.id + '-fehler');
    label.textContent = message;
    label.hidden = message === '';
    field.setAttribute('aria-invalid', message === '' ? 'false' : 'true');
    field.setAttribute('aria-describedby', message === '' ? results : label.id);
  }

  // A labelled field with its message below it, in a grid of label, field and message.
  const fieldRow = (id, label, mode, name) =>
    `<label for="${id}">${label}</label>` +
    `<input id="${id}" type="text" inputmode="${mode}" spellcheck="false" autocomplete="off"${name ? ` aria-label="${name}"` : ''}>` +
    `<p id="${id}-fehler" class="field-message" aria-live="polite" hidden></p>`;
  const selectRow = (id, label, options) =>
    `<label for="${id}">${label}</label><select id="${id}">` +
    options.map((text, i) => `<option value="${i}">${text}</option>`).join('') + '</select><span></span>';

  // The behaviour both dialogs share: made on the first opening, non-modal, Escape and
  // "Schließen" close it, the desktop's access keys (Alt and the underlined letter; a letter
  // of several fields, a list of them).
  class QuestionDialog {
    constructor(id, title, accessKeys) {
      this.id = id;
      this.title = title;
      this.accessKeys = accessKeys;
      this.dialog = null;
      this.returnTo = null;
    }

    isOpen() {
      return !!(this.dialog && this.dialog.open);
    }

    make(content) {
      const dialog = document.createElement('dialog');
      dialog.id = this.id;
      dialog.className = 'question';
      dialog.setAttribute('aria-labelledby', this.id + '-title');
      dialog.innerHTML = `<h2 id="${this.id}-title" class="caption">${this.title}</h2>` + content +
        `<div class="buttons"><button id="${this.id}-schliessen" class="button" type="button">Schließen</button></div>`;
      document.querySelector('.workspace').appendChild(dialog);
      this.dialog = dialog;
      $(this.id + '-schliessen').addEventListener('click', () => this.close());
      dialog.addEventListener('keydown', (event) => {
        if (event.key === 'Escape' && !event.ctrlKey && !event.altKey && !event.shiftKey && !event.metaKey) {
          event.preventDefault();
          this.close();
          return;
        }
        const keyed = event.altKey && !event.ctrlKey && !event.metaKey && this.accessKeys[event.code];
        if (keyed) {
          event.preventDefault();
          // A letter several fields share goes from one to the next, as on the desktop.
          const targets = [].concat(keyed);
          const at = targets.indexOf(document.activeElement && document.activeElement.id);
          $(targets[(at + 1) % targets.length]).focus();
        }
      });
      dialog.addEventListener('close', () => {
        const target = this.returnTo;
        this.returnTo = null;
        if (target && target.isConnected && typeof target.focus === 'function') target.focus();
      });
    }

    show(first) {
      if (!this.isOpen()) {
        this.returnTo = document.activeElement;
        this.dialog.show();
      }
      $(first).focus();
    }

    close() {
      if (this.isOpen()) this.dialog.close();
    }
  }

  // A chart of the library's drawing on a canvas of the question charts' size, at the
  // device pixel ratio.
  function paintChart(canvas, ops) {
    const library = host.library();
    const r = Number.isFinite(window.devicePixelRatio) && window.devicePixelRatio > 0 ? window.devicePixelRatio : 1;
    StabplotRaster.draw(canvas, ops, library.questionChartWidth, library.questionChartHeight, r);
    StabplotRaster.showWhole(canvas, r);
  }
  const canvasMarkup = (id, name, description) =>
    `<canvas id="${id}" class="question-chart" role="img" aria-label="${name}" aria-describedby="${description}"></canvas>`;

  // ---- Hypothesentest -----------------------------------------------------------------

  const test = new QuestionDialog('hypothesentest', 'Hypothesentest', {
    KeyN: 'htN', KeyP: 'htP0', KeyT: 'htSeite', KeyG: 'htAlpha', KeyW: 'htP1', KeyB: 'htK', KeyD: 'htP1Zeigen', KeyK: 'htKurve',
  });
  let testModel = null;
  let testView = null;  // the last reading, drawn again when the ratio changes
  const kTestFields = ['htN', 'htP0', 'htAlpha', 'htP1', 'htK'];

  function makeTest() {
    test.make(
      '<div class="question-columns"><div>' +
      '<div class="question-fields">' +
      fieldRow('htN', '<u>n</u> (Anzahl der Versuche):', 'numeric') +
      fieldRow('htP0', '<u>p</u>₀ (unter H0):', 'decimal') +
      selectRow('htSeite', '<u>T</u>est:', ['linksseitig (H1: p &lt; p₀)', 'rechtsseitig (H1: p &gt; p₀)', 'zweiseitig (H1: p ≠ p₀)']) +
      fieldRow('htAlpha', 'Si<u>g</u>nifikanzniveau α:', 'decimal') +
      fieldRow('htP1', '<u>w</u>ahres p₁:', 'decimal') +
      fieldRow('htK', '<u>b</u>eobachtete Trefferzahl k:', 'numeric') +
      '</div>' +
      '<fieldset class="question-results"><legend>Ergebnis</legend>' +
      '<p id="htGeltung" class="field-message" hidden></p>' +
      '<p id="htHypothesen"></p><p id="htRegel"></p><p id="htAnnahme"></p><p id="htAlphaTatsaechlich"></p>' +
      '<p id="htBeta"></p><p id="htEntscheidung"></p>' +
      '<p id="htErgebnisse" hidden></p>' +
      '</fieldset></div>' +
      '<div class="question-charts">' +
      '<p id="htVerteilungTitel" class="chart-caption"></p>' +
      canvasMarkup('htVerteilung', 'Verteilung unter H0 mit dem Ablehnungsbereich', 'htRegel') +
      '<label class="check"><input id="htP1Zeigen" type="checkbox"><span>B(n; p₁) <u>d</u>aneben zeigen, β-Fläche markiert</span></label>' +
      '<div class="curve-choice">' + selectRow('htKurve', '<u>K</u>urve:', ['Operationscharakteristik β(p)', 'Gütefunktion 1 − β(p)']) + '</div>' +
      canvasMarkup('htKurveBild', 'Operationscharakteristik', 'htBeta') +
      '</div></div>');
    testModel = new (host.library().Test)();
    const texts = testModel.texts(host.separator());
    $('htN').value = texts.n;
    $('htP0').value = texts.p0;
    $('htAlpha').value = texts.alpha;
    $('htP1').value = texts.p1;
    for (const id of kTestFields) {
      $(id).addEventListener('input', readTest);
      // The value the user leaves in a field is the one a refused text falls back to.
      $(id).addEventListener('change', () => testModel.leave());
    }
    for (const id of ['htSeite', 'htKurve', 'htP1Zeigen']) $(id).addEventListener('change', readTest);
    readTest();
  }

  function readTest() {
    const view = testModel.read({
      n: $('htN').value, p0: $('htP0').value, alpha: $('htAlpha').value, p1: $('htP1').value, k: $('htK').value,
      side: Number($('htSeite').value), showAlternative: $('htP1Zeigen').checked, power: $('htKurve').value === '1',
    }, host.separator());
    testView = view;
    $('htHypothesen').textContent = view.hypotheses;
    $('htRegel').textContent = view.rule;
    $('htAnnahme').textContent = view.acceptance;
    $('htAlphaTatsaechlich').textContent = view.firstKind;
    $('htBeta').textContent = view.secondKind;
    $('htEntscheidung').textContent = view.decision;
    $('htGeltung').textContent = view.kept;
    $('htGeltung').hidden = view.kept === '';
    $('htVerteilungTitel').textContent = view.distributionCaption;
    $('htKurveBild').setAttribute('aria-label', view.curveName);
    // A field without a message is described by the results, as on the desktop.
    $('htErgebnisse').textContent = (view.kept === '' ? '' : view.kept + ' ') +
      view.rule + ' ' + view.secondKind + ' ' + view.decision;
    const messages = [view.nMessage, view.p0Message, view.alphaMessage, view.p1Message, view.kMessage];
    kTestFields.forEach((id, i) => showMessage($(id), messages[i], 'htErgebnisse'));
    paintTest();
  }

  function paintTest() {
    if (!testView) return;
    paintChart($('htVerteilung'), testView.distributionOps);
    paintChart($('htKurveBild'), testView.curveOps);
  }

  // The test takes n and p of the chart shown as its n and p₀, as typed there.
  function takeChart() {
    const preset = host.chart() && host.chart().testPreset(host.separator());
    if (!preset) return;
    $('htN').value = preset.n;
    $('htP0').value = preset.p;
    readTest();
    testModel.leave();
  }

  // Opened from the Auswertung, the test is that of its chart, whatever the dialog held
  // before; opened otherwise for the first time, it takes the chart shown, where there is one.
  function openTest(fromChart = false) {
    const first = !test.dialog;
    if (first) makeTest();
    if (first || fromChart) takeChart();
    test.show('htN');
  }

  // A new chart: the test follows it, as the Auswertung and the Tafelansicht do, so that its
  // rejection region, which the Tafelansicht marks, is that of the chart shown.
  function chartChanged() {
    if (test.dialog) takeChart();
  }

  // ---- Umkehraufgaben -----------------------------------------------------------------

  const inverse = new QuestionDialog('umkehraufgaben', 'Umkehraufgaben', {
    KeyB: 'ukNBedingung', KeyE: 'ukPBedingung', KeyZ: 'ukPStellen', KeyG: 'ukKArt',
    KeyN: ['ukPN', 'ukKN'], KeyP: ['ukNP', 'ukKP'], KeyK: ['ukNK', 'ukPK'], KeyQ: ['ukNQ', 'ukPQ', 'ukKQ'],
  });
  let inverseModel = null;
  let chartQuestion = 0;
  let inverseChart = null;
  // Each question: its fields in the window's order with their names for a screen reader,
  // its choice and the answer's line.
  const kQuestions = [
    { fields: [['ukNP', 'p', 'p, kleinstes n gesucht'], ['ukNK', 'k', 'k, kleinstes n gesucht'], ['ukNQ', 'q', 'q, kleinstes n gesucht']],
      choice: 'ukNBedingung', answer: 'ukNAntwort' },
    { fields: [['ukPN', 'n', 'n, p gesucht'], ['ukPK', 'k', 'k, p gesucht'], ['ukPQ', 'q', 'q, p gesucht']],
      choice: 'ukPBedingung', answer: 'ukPAntwort' },
    { fields: [['ukKN', 'n', 'n, k gesucht'], ['ukKP', 'p', 'p, k gesucht'], ['ukKQ', 'q', 'q, k gesucht']],
      choice: 'ukKArt', answer: 'ukKAntwort' },
  ];
  const kConditions = ['P(X ≥ k) ≥ q', 'P(X ≤ k) ≤ q'];
  const isFraction = (name) => name === 'p' || name === 'q';

  function makeInverse() {
    const fields = (question) => question.fields
      .map(([id, label, name]) => fieldRow(id, `<u>${label}</u>:`, isFraction(label) ? 'decimal' : 'numeric', name)).join('');
    inverse.make(
      '<div class="question-columns"><div class="inverse-questions">' +
      '<fieldset><legend>Kleinstes n gesucht</legend><div class="question-fields">' +
      selectRow('ukNBedingung', '<u>B</u>edingung:', kConditions) + fields(kQuestions[0]) +
      '</div><p id="ukNAntwort" class="answer"></p></fieldset>' +
      '<fieldset><legend>p gesucht</legend><div class="question-fields">' +
      selectRow('ukPBedingung', 'B<u>e</u>dingung:', kConditions) + fields(kQuestions[1]) +
      selectRow('ukPStellen', 'De<u>z</u>imalen:', ['1', '2', '3', '4', '5', '6']) +
      '</div><p id="ukPAntwort" class="answer"></p></fieldset>' +
      '<fieldset><legend>k gesucht</legend><div class="question-fields">' +
      selectRow('ukKArt', '<u>G</u>esucht:', ['kleinstes k mit P(X ≤ k) ≥ q', 'größtes k mit P(X ≥ k) ≥ q']) + fields(kQuestions[2]) +
      '</div><p id="ukKAntwort" class="answer"></p></fieldset>' +
      '</div><div class="question-charts">' +
      '<p id="ukDiagrammTitel" class="chart-caption"></p>' +
      canvasMarkup('ukDiagramm', 'Wahrscheinlichkeit mit der Schwelle q', 'ukDiagrammBeschreibung') +
      '<p id="ukDiagrammBeschreibung" hidden></p>' +
      '</div></div>');
    // The select of the decimals moves its options' values to the decimals themselves.
    for (const option of $('ukPStellen').options) option.value = option.textContent;
    $('ukPStellen').value = '4';  // four decimals, as the tables of the textbooks
    inverseModel = new (host.library().Inverse)();
    kQuestions.forEach((question, index) => {
      const texts = inverseModel.texts(index, host.separator());
      question.fields.forEach(([id], i) => {
        $(id).value = texts[i];
        $(id).addEventListener('input', () => readQuestion(index));
        $(id).addEventListener('change', () => inverseModel.leave(index));
      });
      $(question.choice).addEventListener('change', () => readQuestion(index));
    });
    $('ukPStellen').addEventListener('change', () => readQuestion(1));
    readQuestion(1);
    readQuestion(2);
    readQuestion(0);  // the chart shows the first question
  }

  function readQuestion(index, withChart = true) {
    const question = kQuestions[index];
    const result = inverseModel.read(index, question.fields.map(([id]) => $(id).value),
      Number($(question.choice).value), Number($('ukPStellen').value), host.separator());
    // While a field is refused, the answer is headed by the kept values it belongs to.
    $(question.answer).textContent = result.kept === '' ? result.answer : result.kept + '\n' + result.answer;
    question.fields.forEach(([id], i) => showMessage($(id), result.messages[i], question.answer));
    if (withChart) {
      chartQuestion = index;
      updateInverseChart();
    }
  }

  function updateInverseChart() {
    inverseChart = inverseModel.chart(chartQuestion, host.separator());
    $('ukDiagrammTitel').textContent = inverseChart.caption;
    $('ukDiagrammBeschreibung').textContent = inverseChart.description;
    paintChart($('ukDiagramm'), inverseChart.ops);
  }

  function openInverse() {
    if (!inverse.dialog) makeInverse();
    inverse.show('ukNBedingung');
  }

  // ---- Both ---------------------------------------------------------------------------

  // A new decimal separator: good values are written anew with it; a refused text stays as
  // typed, and its message is made anew.
  function separatorChanged() {
    const good = (id) => $(id + '-fehler').hidden;
    if (test.dialog) {
      const texts = testModel.texts(host.separator());
      for (const [id, key] of [['htP0', 'p0'], ['htAlpha', 'alpha'], ['htP1', 'p1']])
        if (good(id)) $(id).value = texts[key];
      readTest();
    }
    if (inverse.dialog) {
      kQuestions.forEach((question, index) => {
        const texts = inverseModel.texts(index, host.separator());
        question.fields.forEach(([id, label], i) => {
          if (isFraction(label) && good(id)) $(id).value = texts[i];
        });
        readQuestion(index, false);
      });
      updateInverseChart();
    }
  }

  // A new device pixel ratio: the charts at the new ratio.
  function repaint() {
    if (test.dialog) paintTest();
    if (inverse.dialog && inverseChart) paintChart($('ukDiagramm'), inverseChart.ops);
  }

  function attach(mainView) {
    host = mainView;
  }

  return {
    attach, openTest, openInverse, chartChanged, separatorChanged, repaint,
    isTestOpen: () => test.isOpen(), isInverseOpen: () => inverse.isOpen(),
    // The library's test while its dialog is shown, for the Tafelansicht's marks.
    shownTest: () => (test.isOpen() && testModel ? testModel : null),
    closeTest: () => test.close(), closeInverse: () => inverse.close(),
  };
})();
