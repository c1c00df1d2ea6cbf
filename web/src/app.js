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
  // The languages of German-speaking classrooms are answered from a table, because the
  // browser's number formatting costs the page's start some 60 ms the first time it is
  // asked; the page's tests check the table against it.
  const kKnownSeparators = {
    'de': ',', 'de-de': ',', 'de-at': ',', 'de-ch': '.', 'de-li': '.', 'de-lu': ',', 'de-be': ',', 'de-it': ',',
    'en': '.', 'en-us': '.', 'en-gb': '.',
  };
  function readSeparator() {
    const language = (navigator.languages && navigator.languages[0]) || navigator.language || 'de';
    const known = kKnownSeparators[String(language).toLowerCase()];
    if (known) return known;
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
  let printing = false;
  let printingMarks = false;  // "Mit Markierung drucken": printed with the marks

  // The device pixel ratio, or 1 where the browser gives none. The chart is drawn at it as
  // `stabplot-export --scale` draws at the ratio its text gives: that text, String(r), is
  // the shortest decimal that reads back as r, and the exporter reads it to the same number.
  function ratio() {
    const r = window.devicePixelRatio;
    return Number.isFinite(r) && r > 0 ? r : 1;
  }

  // The ratio the chart area is drawn at: the device pixel ratio r times the area's CSS
  // width over the chart's 593 pixels, r · (width / 593), so that the drawing fills it in
  // whole device pixels. In the designed layout the area is 593 CSS pixels wide, and the
  // ratio is r itself; below the width that layout needs, the area takes the width
  // available (style.css: the picture's box, which the canvas, sized to its bitmap, does
  // not widen). The width is measured once and then told by a ResizeObserver (start), so
  // that drawing forces no layout. Printed, the chart has its designed size.
  const narrowLayout = matchMedia('screen and (max-width: 759.98px)');
  let areaWidth = null;
  function chartRatio() {
    if (printing || !narrowLayout.matches) return ratio();
    if (areaWidth === null) areaWidth = $('imBild').parentElement.getBoundingClientRect().width || kChartWidth;
    return areaWidth === kChartWidth ? ratio() : ratio() * (areaWidth / kChartWidth);
  }

  // The drawing, and over it the marks of the Auswertung's interval and the outline of the
  // bar the keyboard is at, at the chart area's width, shown 1:1 in device pixels; its ratio
  // in data-ratio, as the exporter's --scale takes it for the same picture.
  function paint() {
    const canvas = $('imBild'), r = chartRatio();
    if (printing) {
      // Printed is the chart as drawn; "Mit Markierung drucken" prints the marks over it.
      StabplotRaster.draw(canvas, shownOps || [], kChartWidth, kChartHeight, r,
        printingMarks ? { marks: StabplotAuswertung.marks(), markColor: library.markColor } : undefined);
    } else {
      StabplotRaster.draw(canvas, shownOps || [], kChartWidth, kChartHeight, r, {
        marks: StabplotAuswertung.marks(),
        markColor: library ? library.markColor : 0,
        outline: StabplotToolTip.focusOutline(),
        outlineColor: '#005fcc',
      });
    }
    StabplotRaster.showWhole(canvas, ratio());
    canvas.dataset.ratio = String(r);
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

  // Tab and Shift+Tab go round the controls of a modal dialog, as in a desktop dialog,
  // rather than out of the page, where the focus would rest on nothing.
  function keepFocusIn(dialog) {
    dialog.addEventListener('keydown', (event) => {
      if (event.key !== 'Tab' || event.altKey || event.ctrlKey || event.metaKey) return;
      const controls = [...dialog.querySelectorAll('button, input, select, [tabindex="0"]')].filter((c) => !c.disabled);
      if (controls.length === 0) return;
      const at = controls.indexOf(document.activeElement);
      event.preventDefault();
      controls[(at + (event.shiftKey ? -1 : 1) + controls.length) % controls.length].focus();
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

  function showAuswertung() {
    if (!chart || !chart.hasChart()) return;
    StabplotAuswertung.open();
  }

  function heading() {
    $('print-heading').textContent = chart.hasChart() ? $('imBild').getAttribute('aria-label').replace(/^.*(B\(.*\))$/, '$1') : '';
  }

  // The chart's context menu, as the desktop's: copy or save the picture, copy the values,
  // print, the Auswertung, the Tafelansicht, the picture with the Auswertung's marks, the
  // worksheet and the tables printed, the Hypothesentest and the Umkehraufgaben; all but
  // printing, the tables and the last two only while a chart is shown, the marked picture
  // only while bars are marked.
  const kAlwaysEnabled = ['print', 'tables', 'test', 'inverse'];
  const kWithMarks = ['copyMarked', 'saveMarked', 'printMarked'];
  let menuOpener = null;  // the control the focus goes back to when the menu closes

  // The menu's place: at (x, y) in the viewport's coordinates, inside the part of the page
  // that is in sight (the visual viewport, which a pinch zoom makes smaller): above the point
  // (or left of it) where it does not fit below (or right of it), else shifted to fit, and
  // scrolled where it is taller than what is in sight. `above` and `beside` are the top and
  // the right edge of the control the menu opens from: where the menu fits neither below
  // nor above it, it stands to its right, so that the control stays in sight.
  function placeMenu(menu, x, y, above = y, beside = null) {
    const kMargin = 4;
    const view = window.visualViewport;
    const left = view ? view.offsetLeft : 0, top = view ? view.offsetTop : 0;
    const width = view ? view.width : document.documentElement.clientWidth;
    const height = view ? view.height : window.innerHeight;
    menu.style.maxHeight = Math.max(0, height - 2 * kMargin) + 'px';
    menu.style.left = '0px';
    menu.style.top = '0px';
    menu.scrollTop = 0;
    const box = menu.getBoundingClientRect();
    const fit = (at, size, start, extent) => Math.max(start + kMargin, Math.min(at, start + extent - kMargin - size));
    let atX = x, atY = y;
    const below = y + box.height <= top + height - kMargin, over = above - box.height >= top + kMargin;
    if (!below && over) atY = above - box.height;
    else if (!below && beside !== null && beside + box.width <= left + width - kMargin) atX = beside;
    if (atX + box.width > left + width - kMargin && atX - box.width >= left + kMargin) atX -= box.width;
    menu.style.left = fit(atX, box.width, left, width) + 'px';
    menu.style.top = fit(atY, box.height, top, height) + 'px';
  }

  // Opens the menu at (x, y) in the viewport's coordinates; `opener` gets the focus back.
  function openMenu(x, y, opener = $('imBild'), above = y, beside = null) {
    const menu = $('chartMenu');
    const drawn = Boolean(chart && chart.hasChart());
    const marked = drawn && StabplotAuswertung.marks().length > 0;
    for (const item of menu.querySelectorAll('button')) {
      const action = item.dataset.action;
      item.disabled = kWithMarks.includes(action) ? !marked : !kAlwaysEnabled.includes(action) && !drawn;
    }
    menuOpener = opener;
    menu.hidden = false;
    placeMenu(menu, x, y, above, beside);
    $('btMenu').setAttribute('aria-expanded', 'true');
    const first = menu.querySelector('button:not(:disabled)');
    if (first) first.focus();
  }

  function closeMenu(refocus) {
    const menu = $('chartMenu');
    if (menu.hidden) return;
    menu.hidden = true;
    $('btMenu').setAttribute('aria-expanded', 'false');
    if (refocus && menuOpener) menuOpener.focus();
  }

  // The chart at ratio 1, as the exporter writes it, as PNG; with the Auswertung's marked
  // bars filled as the chart area shows them where `withMarks`.
  function chartPng(withMarks = false) {
    const canvas = document.createElement('canvas');
    StabplotRaster.draw(canvas, shownOps || [], kChartWidth, kChartHeight, 1,
      withMarks ? { marks: StabplotAuswertung.marks(), markColor: library.markColor } : undefined);
    return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
  }
  async function copyPng(png) {
    if (navigator.clipboard && window.ClipboardItem)
      await navigator.clipboard.write([new ClipboardItem({ 'image/png': png })]).catch(() => {});
  }

  const menuActions = {
    async copyImage() {
      await copyPng(await chartPng());
      $('imBild').focus();
    },
    async saveImage() {
      StabplotSave.download(await chartPng(), 'Stabdiagramm.png');
      $('imBild').focus();
    },
    async copyMarked() {
      await copyPng(await chartPng(true));
      $('imBild').focus();
    },
    async saveMarked() {
      StabplotSave.download(await chartPng(true), 'Stabdiagramm mit Markierung.png');
      $('imBild').focus();
    },
    printMarked() {
      $('imBild').focus();
      printingMarks = true;
      try {
        window.print();
      } finally {
        printingMarks = false;
      }
    },
    saveSvg() {
      StabplotSave.svg(chart, separator);
      $('imBild').focus();
    },
    copyValues() {
      if (navigator.clipboard) navigator.clipboard.writeText(chart.values(separator)).catch(() => {});
      $('imBild').focus();
    },
    print() {
      $('imBild').focus();
      window.print();
    },
    evaluation() {
      $('imBild').focus();
      showAuswertung();
    },
    board() {
      $('imBild').focus();
      StabplotTafel.open();
    },
    worksheet() {
      $('imBild').focus();
      StabplotSheets.openWorksheet();
    },
    tables() {
      $('imBild').focus();
      StabplotSheets.openTables();
    },
    test() {
      $('imBild').focus();
      StabplotQuestions.openTest();
    },
    inverse() {
      $('imBild').focus();
      StabplotQuestions.openInverse();
    },
    simulation() {
      $('imBild').focus();
      StabplotSimulation.open();
    },
  };

  let busy = false;
  async function zeichne() {
    if (busy || !chart) return;
    busy = true;
    try {
      const result = chart.draw($('edN').value, $('edP').value, separator);
      if (result.drawn) {
        shownOps = result.ops;
        StabplotToolTip.chartChanged();
        StabplotAuswertung.chartChanged();
        StabplotTafel.chartChanged();
        StabplotQuestions.chartChanged();
        StabplotSimulation.chartChanged();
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
      StabplotAuswertung.separatorChanged();
      StabplotTafel.separatorChanged();
    }
    StabplotQuestions.separatorChanged();
    StabplotSimulation.separatorChanged();
  }

  function start(module) {
    library = module;
    StabplotRaster.useLibrary(module);
    chart = new module.Chart();
    // What was typed before the module was ready stays.
    if ($('edP').value === '') $('edP').value = '0' + separator + '5';
    const mainView = {
      chart: () => chart, separator: () => separator, repaint: paint, library: () => library,
      openTest: () => StabplotQuestions.openTest(true),
    };
    StabplotAuswertung.attach(mainView);
    StabplotQuestions.attach(mainView);
    StabplotSimulation.attach(mainView);
    StabplotToolTip.attach(mainView);
    // The worksheet's chart takes the view the Tafelansicht was left in, once it was opened:
    // the page's Tafelansicht covers the page while it is open.
    StabplotSheets.attach({ ...mainView, keepFocusIn, worksheetBoard: () => StabplotTafel.board() });
    // The Tafelansicht's button "Werte ins Hauptfenster übernehmen" types its n and p here
    // and draws them.
    StabplotTafel.attach({
      ...mainView,
      library: () => library,
      auswertungOpen: () => StabplotAuswertung.isOpen(),
      shownTest: () => StabplotQuestions.shownTest(),
      carryOver(n, p) {
        $('edN').value = n;
        $('edP').value = p;
        zeichne();
      },
    });
    fieldHints();
    describe(chart.description(separator));
    paint();
    $('input').addEventListener('submit', (event) => {
      event.preventDefault();
      zeichne();
    });
    $('btAbout').addEventListener('click', () => showModal($('aboutBox')));
    for (const id of ['datenFehler', 'errorBox', 'aboutBox']) keepFocusIn($(id));
    window.addEventListener('languagechange', languageChanged);
    // The Auswertung, the Hypothesentest, the Umkehraufgaben and the Simulation, as on the
    // desktop: F9, F7, F8 and F6, or the chart's context menu (right click, the menu key or
    // Shift+F10 on the focused chart).
    const kDialogKeys = {
      F9: showAuswertung, F7: () => StabplotQuestions.openTest(), F8: () => StabplotQuestions.openInverse(),
      F6: () => StabplotSimulation.open(),
    };
    document.addEventListener('keydown', (event) => {
      const show = kDialogKeys[event.key];
      if (show && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey &&
          !document.querySelector('dialog[open]:modal')) {
        event.preventDefault();
        show();
      }
      // The Tafelansicht by F11, as on the desktop; in the view F11 is its full screen.
      if (event.key === 'F11' && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey &&
          !document.querySelector('dialog[open]:modal')) {
        event.preventDefault();
        StabplotTafel.open();
      }
    });
    $('imBild').addEventListener('contextmenu', (event) => {
      event.preventDefault();
      // From the keyboard the menu opens at the chart's corner, from a pointer where it is.
      const box = $('imBild').getBoundingClientRect();
      const pointer = event.button === 2 && (event.clientX || event.clientY);
      openMenu(pointer ? event.clientX : box.left + 8, pointer ? event.clientY : box.top + 8);
    });
    const menu = $('chartMenu');
    menu.addEventListener('click', (event) => {
      const item = event.target.closest('[data-action]');
      if (!item || item.disabled) return;
      closeMenu(false);
      menuActions[item.dataset.action]();
    });
    menu.addEventListener('keydown', (event) => {
      const items = [...menu.querySelectorAll('button:not(:disabled)')];
      const at = items.indexOf(document.activeElement);
      const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
      if (step) {
        event.preventDefault();
        items[(at + step + items.length) % items.length].focus();
      } else if (event.key === 'Home' || event.key === 'End') {
        event.preventDefault();
        items[event.key === 'Home' ? 0 : items.length - 1].focus();
      } else if (event.key === 'Escape' || event.key === 'Tab') {
        event.preventDefault();
        closeMenu(true);
      }
    });
    menu.addEventListener('focusout', (event) => {
      if (!menu.contains(event.relatedTarget)) closeMenu(false);
    });
    // Printed is the chart as drawn, as the desktop prints it: without the marks over it.
    window.addEventListener('beforeprint', () => { printing = true; paint(); });
    window.addEventListener('afterprint', () => { printing = false; paint(); });
    // A new device pixel ratio (zoom, another screen) gets the drawing at the new ratio.
    const watchRatio = () => {
      const query = matchMedia('(resolution: ' + ratio() + 'dppx)');
      query.addEventListener('change', () => { paint(); StabplotQuestions.repaint(); StabplotSimulation.repaint(); watchRatio(); }, { once: true });
    };
    watchRatio();
    attachTouch();
    // The chart area takes the width available below the designed layout's width, and is
    // drawn anew when that changes.
    if (typeof ResizeObserver === 'function') {
      new ResizeObserver((entries) => {
        const width = entries[entries.length - 1].contentRect.width;
        if (width > 0 && width !== areaWidth) {
          areaWidth = width;
          paint();
        }
      }).observe($('imBild').parentElement);
    }
    performance.mark('stabplot-ready');
    document.documentElement.dataset.ready = 'true';
    if (!document.activeElement || document.activeElement === document.body) $('edN').focus();
    // "Zeichne" pressed while the module was being readied draws now.
    if (StabplotBoot.takePress()) zeichne();
  }

  // The menu by touch: the button "Menü" and a long press on the chart, which opens it at the
  // finger (by pointer events, since a touch screen's browser may fire no contextmenu for it);
  // a tap outside the menu closes it.
  const kLongPress = 500;  // ms
  const kStillRadius = 10;  // CSS px a finger may move and still be pressing
  function attachTouch() {
    const button = $('btMenu'), area = $('imBild'), menu = $('chartMenu');
    // A second press closes it; the press itself already took the focus out of the menu,
    // which closed it, so whether it was open is read as the press begins.
    let openAtPress = false;
    button.addEventListener('pointerdown', () => { openAtPress = !menu.hidden && menuOpener === button; });
    button.addEventListener('click', () => {
      const wasOpen = openAtPress || (!menu.hidden && menuOpener === button);
      openAtPress = false;
      if (wasOpen) {
        closeMenu(true);
        return;
      }
      const box = button.getBoundingClientRect();
      openMenu(box.left, box.bottom, button, box.top, box.right);
    });
    let press = null;
    let swallowClick = false;
    const cancel = () => {
      if (press) clearTimeout(press.timer);
      press = null;
    };
    area.addEventListener('pointerdown', (event) => {
      cancel();
      if (event.pointerType === 'mouse' || !event.isPrimary) return;
      const x = event.clientX, y = event.clientY;
      press = { x, y, id: event.pointerId, fired: false };
      press.timer = setTimeout(() => {
        press.fired = true;
        swallowClick = true;
        openMenu(x, y, area);
      }, kLongPress);
    });
    area.addEventListener('pointermove', (event) => {
      if (press && !press.fired && event.pointerId === press.id &&
          Math.hypot(event.clientX - press.x, event.clientY - press.y) > kStillRadius) cancel();
    });
    area.addEventListener('pointercancel', cancel);
    area.addEventListener('contextmenu', cancel);
    // The finger lifted after a long press neither taps the chart (its tooltip) nor the menu
    // that opened under it.
    const picture = area.parentElement;
    picture.addEventListener('pointerup', (event) => {
      if (press && press.fired) event.stopPropagation();
      cancel();
    }, true);
    document.addEventListener('pointerdown', (event) => {
      swallowClick = false;
      if (!menu.hidden && !menu.contains(event.target) && event.target !== button) closeMenu(false);
    }, true);
    document.addEventListener('click', (event) => {
      if (!swallowClick) return;
      swallowClick = false;
      event.preventDefault();
      event.stopPropagation();
    }, true);
  }

  // A browser that lacks what the module needs gets told so, in German, with the versions
  // that have it, rather than the browser's own error text.
  const kWorkingBrowsers = 'Stabplot läuft ab Safari 15.2, Chrome 95 und Firefox 100.';
  function cannotStart(text) {
    $('btZeichne').disabled = true;
    $('errorBox-text').textContent = text;
    if (typeof $('errorBox').showModal === 'function') showModal($('errorBox'));
    else $('errorBox').setAttribute('open', '');
  }
  if (StabplotBoot.missing.length > 0) {
    cannotStart('Dieser Browser ist zu alt für Stabplot. Ihm fehlt ' + StabplotBoot.missing.join(' und ') + '. ' + kWorkingBrowsers);
    return;
  }
  // Where the module fails all the same, the browser's reason stands in brackets.
  const failed = (error) => cannotStart('Stabplot kann in diesem Browser nicht starten (' +
    String(error && error.message || error) + '). ' + kWorkingBrowsers);

  // The chart is drawn once the module is instantiated and the labels' font is loaded,
  // both started by boot.js while the page was read.
  const instantiateWasm = (imports, receive) => {
    StabplotBoot.wasm.then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch(failed);
    return {};
  };
  Promise.all([createStabplot({ instantiateWasm }), StabplotBoot.font])
    .then(([module]) => start(module), failed);

  // For the page's tests and the benchmark.
  window.stabplot = {
    separator: () => separator,
    knownSeparators: kKnownSeparators,
    ops: () => shownOps,
    zeichne,
  };
})();
