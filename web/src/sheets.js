// The worksheet and the tables of the cumulative distribution, printed as A4 pages through
// the browser's print (where "Als PDF speichern" makes a PDF of them): the
// dialogs "Arbeitsblatt drucken" and "Tabellen drucken" with the desktop dialogs' fields,
// texts and messages, then the pages as the library draws them.
//
// Each page is an A4 sheet: its heading as HTML text in the band the drawing leaves free,
// the drawing's lines and bars on a canvas at three times the drawing's pixels (288 dots
// per inch), kept as a picture (a canvas of that size per page would hold some 30 MB), and
// every text of the drawing as HTML text at the place the drawing writes it, so that the
// print has real text, which a screen reader, a search and the PDF's text read. In the
// worksheet's chart area the Tafelansicht's view is drawn as the Tafelansicht draws it.
// Printed are the sheets alone, one per page (@page sheet, A4 without margins); the chart's
// own print ("Drucken …") stays as it is.
'use strict';

const StabplotSheets = (() => {
  const $ = (id) => document.getElementById(id);
  // { chart(), library(), separator(), keepFocusIn(dialog), worksheetBoard() } of the main view
  let host = null;
  const kRatio = 3;

  // What stays from one opening to the next, as in the desktop's menu: the last answers.
  let blankColumns = false;
  let tablesAnswer = null;  // { n, p }

  // ---- the dialogs --------------------------------------------------------------------

  // A modal dialog of the menu: OK and "Abbrechen", Enter accepts (as the desktop's default
  // button), Escape cancels, Alt and the underlined letter reach a control, the focus goes
  // back to where it was.
  class SheetDialog {
    constructor(id, title, content, accessKeys, accept) {
      const dialog = document.createElement('dialog');
      dialog.id = id;
      dialog.className = 'sheet-dialog';
      dialog.setAttribute('aria-labelledby', id + '-title');
      dialog.innerHTML = `<h2 id="${id}-title" class="caption">${title}</h2>` + content +
        `<div class="buttons"><button id="${id}-ok" class="button" type="button">OK</button>` +
        `<button id="${id}-abbrechen" class="button" type="button">Abbrechen</button></div>`;
      document.body.append(dialog);
      this.dialog = dialog;
      this.returnTo = null;
      host.keepFocusIn(dialog);
      $(id + '-ok').addEventListener('click', accept);
      $(id + '-abbrechen').addEventListener('click', () => this.close());
      dialog.addEventListener('cancel', (event) => {
        event.preventDefault();
        this.close();
      });
      dialog.addEventListener('keydown', (event) => {
        const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
        if (event.key === 'Enter' && plain && event.target.tagName !== 'BUTTON') {
          event.preventDefault();
          accept();
          return;
        }
        const target = event.altKey && !event.ctrlKey && !event.metaKey && accessKeys[event.code];
        if (target) {
          event.preventDefault();
          $(target).focus();
          if ($(target).type === 'checkbox') $(target).click();
        }
      });
      dialog.addEventListener('close', () => {
        const target = this.returnTo;
        this.returnTo = null;
        if (target && target.isConnected && typeof target.focus === 'function') target.focus();
      });
    }

    show(first) {
      this.returnTo = document.activeElement;
      this.dialog.showModal();
      $(first).focus();
    }

    close() {
      if (this.dialog.open) this.dialog.close();
    }
  }

  let worksheetDialog = null;
  let tablesDialog = null;

  // "Arbeitsblatt drucken": whether the table's columns stay empty, to be filled in.
  function openWorksheet() {
    const chart = host.chart();
    if (!chart || !chart.hasChart()) return;
    if (!worksheetDialog) {
      worksheetDialog = new SheetDialog('arbeitsblatt', 'Arbeitsblatt drucken',
        '<p class="explanation">Eine A4-Seite mit der Überschrift, den Kenngrößen μ und σ, dem Stabdiagramm und ' +
        'der Tabelle von P(X = k) und P(X ≤ k) auf 4 Dezimalen.</p>' +
        '<label class="check"><input id="cbLeer" type="checkbox"><span><u>L</u>eere Spalten zum Ausfüllen</span></label>',
        { KeyL: 'cbLeer' }, () => {
          blankColumns = $('cbLeer').checked;
          worksheetDialog.close();
          printWorksheet();
        });
    }
    $('cbLeer').checked = blankColumns;
    worksheetDialog.show('cbLeer');
  }

  // A field's message under it, and as its description for a screen reader.
  function tell(field, message) {
    const label = $(field.id + '-fehler');
    label.textContent = message;
    label.hidden = message === '';
    field.setAttribute('aria-invalid', message === '' ? 'false' : 'true');
    if (message === '') field.removeAttribute('aria-describedby');
    else field.setAttribute('aria-describedby', label.id);
    return message === '';
  }
  const readN = () => tell($('edTabN'), host.library().tableNsMessage($('edTabN').value));
  const readP = () => tell($('edTabP'), host.library().tablePsMessage($('edTabP').value, host.separator()));

  // "Tabellen drucken": the n of the tables and further p. Each field is read as it is
  // edited and once more on OK, which keeps the dialog open with the focus in the first
  // field that does not read, the texts as typed.
  function openTables() {
    const library = host.library();
    if (!library) return;
    if (!tablesDialog) {
      tablesDialog = new SheetDialog('tabellen', 'Tabellen drucken',
        '<p id="lbTabErklaerung" class="explanation"></p><div class="sheet-fields">' +
        '<label for="edTabN"><u>n</u> (durch Kommas getrennt):</label>' +
        '<input id="edTabN" type="text" spellcheck="false" autocomplete="off" aria-label="n">' +
        '<p id="edTabN-fehler" class="field-message" aria-live="polite" hidden></p>' +
        '<label for="edTabP"><u>w</u>eitere p (durch „;“ getrennt):</label>' +
        '<input id="edTabP" type="text" spellcheck="false" autocomplete="off" aria-label="weitere p">' +
        '<p id="edTabP-fehler" class="field-message" aria-live="polite" hidden></p></div>',
        { KeyN: 'edTabN', KeyW: 'edTabP' }, () => {
          const nRead = readN(), pRead = readP();
          if (!nRead || !pRead) {
            $(nRead ? 'edTabP' : 'edTabN').focus();
            return;
          }
          // A book too long to print is refused under the field of further p.
          const tables = library.tables($('edTabN').value, $('edTabP').value, host.separator());
          if (tables.pMessage !== '') {
            tell($('edTabP'), tables.pMessage);
            $('edTabP').focus();
            return;
          }
          tablesAnswer = { n: $('edTabN').value, p: $('edTabP').value };
          tablesDialog.close();
          printTables(tables);
        });
      $('edTabN').addEventListener('input', readN);
      $('edTabP').addEventListener('input', readP);
    }
    // The numbers in the separator in force.
    const texts = library.tablesTexts(host.separator());
    if (!tablesAnswer) tablesAnswer = { n: texts.ns, p: '' };
    $('lbTabErklaerung').textContent = texts.explanation;
    $('edTabP').placeholder = texts.placeholder;
    $('edTabN').value = tablesAnswer.n;
    $('edTabP').value = tablesAnswer.p;
    tell($('edTabN'), '');
    tell($('edTabP'), '');
    tablesDialog.show('edTabN');
  }

  // ---- the pages ----------------------------------------------------------------------

  let drawing = null;  // the canvas each page is drawn on in turn

  // One page: the drawing as a picture named `name` ('' for lines alone), over it the
  // heading and the drawing's texts; `chartOps` the figure of the worksheet's chart in a
  // view, drawn into its area.
  async function sheet(page, name, chartOps) {
    const layout = host.library().sheetLayout();
    const section = document.createElement('section');
    section.className = 'sheet';
    const heading = document.createElement('h2');
    heading.textContent = page.heading;
    heading.style.left = heading.style.top = layout.margin + 'px';
    heading.style.fontSize = layout.headingPixels + 'px';
    section.append(heading);

    if (!drawing) drawing = document.createElement('canvas');
    StabplotRaster.draw(drawing, page.ops.filter((op) => op[0] !== 'textOut'), layout.width, layout.height, kRatio);
    if (chartOps) {
      const [x, y, width, height] = layout.chart;
      const figure = document.createElement('canvas');
      StabplotFigure.draw(figure, chartOps, width, height, kRatio);
      drawing.getContext('2d').drawImage(figure, x * kRatio, y * kRatio);
    }
    const picture = new Image(layout.width, layout.height);
    picture.alt = name;
    picture.src = await new Promise((resolve) => drawing.toBlob((png) => {
      const reader = new FileReader();
      reader.onload = () => resolve(reader.result);
      reader.readAsDataURL(png);
    }, 'image/png'));
    await picture.decode();
    section.append(picture);

    // The texts where the drawing writes them: the cell's top-left corner, the baseline the
    // font's ascent below it.
    const library = host.library();
    for (const op of page.ops) {
      if (op[0] !== 'textOut') continue;
      const text = document.createElement('span');
      text.textContent = op[3];
      text.style.cssText = `left:${op[1]}px;top:${op[2]}px;font-size:${library.fontPixels}px;line-height:${library.fontLineHeight}px`;
      section.append(text);
    }
    return section;
  }

  // Prints the pages made by `make` (a list of sections), the document named `title`, which
  // the browser offers as the name of the PDF it saves, as the desktop offers its file.
  // Many tables take some seconds to draw: meanwhile the pointer shows it, and a screen
  // reader hears it.
  async function print(title, make) {
    $('sheets')?.remove();
    const sheets = document.createElement('div');
    sheets.id = 'sheets';
    document.body.classList.add('preparing-sheets');
    document.body.setAttribute('aria-busy', 'true');
    $('announce').textContent = 'Die Seiten werden vorbereitet …';
    try {
      sheets.append(...await make());
    } finally {
      document.body.classList.remove('preparing-sheets');
      document.body.removeAttribute('aria-busy');
      $('announce').textContent = '';
    }
    document.body.append(sheets);
    const pageTitle = document.title;
    const done = () => {
      document.body.classList.remove('print-sheets');
      document.title = pageTitle;
      sheets.remove();
    };
    window.addEventListener('afterprint', done, { once: true });
    document.title = title;
    document.body.classList.add('print-sheets');
    window.print();
  }

  function printWorksheet() {
    const chart = host.chart();
    const board = host.worksheetBoard();
    const worksheet = board ? chart.worksheetInView(board, blankColumns, host.separator())
      : chart.worksheet(blankColumns, host.separator());
    if (!worksheet) return Promise.resolve();
    return print('Arbeitsblatt', async () => [await sheet(worksheet, worksheet.name, worksheet.chartOps)]);
  }

  function printTables(tables) {
    return print('Binomialtabellen', async () => {
      const pages = [];
      for (const page of tables.pages) pages.push(await sheet(page, '', null));
      return pages;
    });
  }

  function attach(mainView) {
    host = mainView;
  }

  return { attach, openWorksheet, openTables };
})();
