// The main view of Stabplot in the page: the fields n and p, "Zeichne" (also Enter), "Info",
// the chart area, and the dialogs, as the main window has them. Every number, text and
// drawing comes from the chart library (the module createStabplot); the page only shows
// them. There is no "Schließen": a page cannot close the tab it is in (browsers refuse
// window.close() for a tab the user opened), and the tab's own close does it.
'use strict';

(() => {
  performance.mark('stabplot-script');
  const kChartWidth = 593, kChartHeight = 377;
  const $ = (id) => document.getElementById(id);

  // The decimal separator in force: that of the browser's first preferred language, the
  // page's stand-in for the system's locale. The library reads and writes "," or "."; a
  // language with another separator gets ".".
  function readSeparator() {
    const language = (navigator.languages && navigator.languages[0]) || navigator.language || 'de';
    let separator = '.';
    try {
      const part = new Intl.NumberFormat(language).formatToParts(1.5).find((p) => p.type === 'decimal');
      if (part && (part.value === ',' || part.value === '.')) separator = part.value;
    } catch (e) {
      separator = '.';
    }
    return separator;
  }

  let separator = readSeparator();
  let chart = null;     // the library's main view
  let shownOps = null;  // the drawing on the chart area, drawn again when the ratio changes

  function ratio() {
    const r = window.devicePixelRatio;
    return Number.isFinite(r) && r > 0 ? r : 1;
  }

  function paint() {
    StabplotRaster.draw($('imBild'), shownOps || [], kChartWidth, kChartHeight, ratio());
  }

  // The chart area's name and description, for a screen reader.
  function describe(description) {
    $('imBild').setAttribute('aria-label', description.name);
    $('imBild-description').textContent = description.description;
  }

  let library = null;
  function fieldHints() {
    $('edN-hint').textContent = library.nFieldDescription();
    $('edP-hint').textContent = library.pFieldDescription(separator);
  }

  // A modal dialog; resolves when it is closed, and gives the focus back to where it was.
  function showModal(dialog) {
    const previous = document.activeElement;
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => {
        if (previous && typeof previous.focus === 'function') previous.focus();
        resolve();
      }, { once: true });
      dialog.showModal();
      const ok = dialog.querySelector('button');
      if (ok) ok.focus();
    });
  }

  function showDataError(heading, text) {
    $('lbFehler').textContent = heading;
    $('lbFehlerText').textContent = text;
    return showModal($('datenFehler'));
  }

  function showErrorBox(text) {
    $('errorBox-text').textContent = text;
    return showModal($('errorBox'));
  }

  // The "Auswertung" of the chart shown: the library's summary at α = 0,05 and its table
  // with the chosen number of decimals, as a table of the page.
  function fillAuswertung() {
    const decimals = Number($('cbStellen').value);
    $('auswertung-summary').textContent = chart.summary(decimals, separator);
    const lines = chart.table(decimals, separator).split('\n').filter((line) => line !== '');
    const row = (cells, tag) => '<tr>' + cells.map((cell) => '<' + tag + (tag === 'th' ? ' scope="col"' : '') + '>' +
      cell.replace(/&/g, '&amp;').replace(/</g, '&lt;') + '</' + tag + '>').join('') + '</tr>';
    $('tbWerte').tHead.innerHTML = row(lines[0].split('\t'), 'th');
    $('tbWerte').tBodies[0].innerHTML = lines.slice(1).map((line) => row(line.split('\t'), 'td')).join('');
  }

  function showAuswertung() {
    if (!chart || !chart.hasChart() || $('auswertung').open) return;
    fillAuswertung();
    showModal($('auswertung'));
  }

  function heading() {
    $('print-heading').textContent = chart.hasChart() ? $('imBild').getAttribute('aria-label').replace(/^.*(B\(.*\))$/, '$1') : '';
  }

  let busy = false;
  async function zeichne() {
    if (busy || !chart) return;
    busy = true;
    try {
      const result = chart.draw($('edN').value, $('edP').value, separator);
      if (result.drawn) {
        shownOps = result.ops;
        paint();
      }
      describe(result);
      heading();
      if (result.drawn) $('announce').textContent = result.name;
      for (const message of result.messages) {
        if (message.kind === 'dialog') await showDataError(message.heading, message.text);
        else await showErrorBox(message.text);
      }
    } finally {
      busy = false;
    }
  }

  function languageChanged() {
    separator = readSeparator();
    fieldHints();
    if (chart) {
      describe(chart.description(separator));
      heading();
    }
  }

  function start(module) {
    library = module;
    chart = new module.Chart();
    $('edP').value = '0' + separator + '5';
    fieldHints();
    describe(chart.description(separator));
    paint();
    $('input').addEventListener('submit', (event) => {
      event.preventDefault();
      zeichne();
    });
    $('btAbout').addEventListener('click', () => showModal($('aboutBox')));
    window.addEventListener('languagechange', languageChanged);
    // The Auswertung, as on the desktop: F9, or the chart's context menu (right click, the
    // menu key or Shift+F10 on the focused chart).
    document.addEventListener('keydown', (event) => {
      if (event.key === 'F9' && !document.querySelector('dialog[open]')) {
        event.preventDefault();
        showAuswertung();
      }
    });
    $('imBild').addEventListener('contextmenu', (event) => {
      event.preventDefault();
      showAuswertung();
    });
    $('cbStellen').addEventListener('change', fillAuswertung);
    $('btKopieren').addEventListener('click', () => {
      if (navigator.clipboard) navigator.clipboard.writeText(chart.table(Number($('cbStellen').value), separator)).catch(() => {});
    });
    // A new device pixel ratio (zoom, another screen) gets the drawing at the new ratio.
    const watchRatio = () => {
      const query = matchMedia('(resolution: ' + ratio() + 'dppx)');
      query.addEventListener('change', () => { paint(); watchRatio(); }, { once: true });
    };
    watchRatio();
    performance.mark('stabplot-ready');
    document.documentElement.dataset.ready = 'true';
    $('edN').focus();
  }

  createStabplot().then(start, (error) => showErrorBox(String(error && error.message || error) + '.'));

  // For the page's tests and the benchmark.
  window.stabplot = {
    separator: () => separator,
    ops: () => shownOps,
    zeichne,
  };
})();
