// The tooltip of the chart's bars, as the desktop's picture area has it: over the column of
// a bar it names k with P(X = k) and P(X ≤ k) to four decimals, elsewhere none; the text is
// the library's. It is reached three ways:
// - a pointer that hovers over the chart;
// - a tap (touch or pen) on a bar, which shows it until a tap elsewhere;
// - the keyboard: on the focused chart the arrow keys (and Home, End) move a bar focus from
//   bar to bar, which is outlined and whose text a screen reader hears; Escape ends it.
'use strict';

const StabplotToolTip = (() => {
  const $ = (id) => document.getElementById(id);
  let host = null;    // { chart(), separator(), repaint() } of the main view
  let focused = -1;   // the bar of the keyboard's focus, −1 for none

  function hide() {
    $('chartTip').hidden = true;
  }

  // The tooltip with its text, its left edge at x and its bottom at y of the chart area,
  // kept inside the area.
  function show(text, x, y) {
    const tip = $('chartTip');
    if (!text) {
      hide();
      return;
    }
    tip.textContent = text;
    tip.hidden = false;
    const area = $('imBild');
    const left = Math.max(0, Math.min(x, area.offsetWidth - tip.offsetWidth));
    const top = y - tip.offsetHeight >= 0 ? y - tip.offsetHeight : y + 24;
    tip.style.left = left + 'px';
    tip.style.top = top + 'px';
  }

  // CSS pixels per logical pixel of the chart: 1 but where the area is narrower than the
  // chart and the chart is drawn to fit it.
  function scale() {
    const width = $('imBild').getBoundingClientRect().width;
    return width > 0 ? width / 593 : 1;
  }

  // The chart area's logical pixel under a pointer event.
  function pointAt(event) {
    const box = $('imBild').getBoundingClientRect();
    const s = scale();
    return [Math.floor((event.clientX - box.left) / s), Math.floor((event.clientY - box.top) / s)];
  }

  function showAtPointer(event) {
    const chart = host.chart();
    if (!chart || !chart.hasChart()) return hide();
    const [x, y] = pointAt(event);
    const s = scale();
    // Below and to the right of the pointer, as a desktop tooltip sits.
    show(chart.toolTipAt(x, y, host.separator()), x * s + 12, y * s - 8);
  }

  // The bar focus of the keyboard: the tooltip over the bar, its text announced.
  function focusBar(k) {
    const chart = host.chart();
    const bar = chart && chart.hasChart() ? chart.bar(k) : null;
    if (!bar) return;
    focused = k;
    const text = chart.barToolTip(k, host.separator());
    const s = scale();
    show(text, bar[0] * s - 4, bar[1] * s - 6);
    $('announce').textContent = text;
    host.repaint();
  }

  function endBarFocus() {
    if (focused < 0) return;
    focused = -1;
    hide();
    host.repaint();
  }

  // The outline of the bar with the keyboard's focus, to be drawn over the chart: the bar's
  // pixels widened by two on each side, or null.
  function focusOutline() {
    const chart = host && host.chart();
    if (focused < 0 || !chart || !chart.hasChart()) return null;
    const bar = chart.bar(focused);
    return bar ? [bar[0] - 2, bar[1] - 2, bar[2] + 2, bar[3] + 2] : null;
  }

  // A new chart ends the bar focus and hides the tooltip of the old one.
  function chartChanged() {
    focused = -1;
    hide();
  }

  function attach(mainView) {
    host = mainView;
    const area = $('imBild');
    area.addEventListener('pointermove', (event) => {
      if (event.pointerType === 'mouse') showAtPointer(event);
    });
    area.addEventListener('pointerleave', (event) => {
      if (event.pointerType === 'mouse' && focused < 0) hide();
    });
    // A tap shows the bar's tooltip; a tap beside the bars, or anywhere else, hides it.
    area.addEventListener('pointerup', (event) => {
      if (event.pointerType !== 'mouse') showAtPointer(event);
    });
    document.addEventListener('pointerdown', (event) => {
      if (event.pointerType !== 'mouse' && event.target !== area) hide();
    });
    area.addEventListener('keydown', (event) => {
      const chart = host.chart();
      if (!chart || !chart.hasChart() || event.altKey || event.ctrlKey || event.metaKey) return;
      const n = chart.n();
      const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[event.key];
      let k = null;
      if (step) k = focused < 0 ? (step > 0 ? 0 : n) : Math.min(Math.max(focused + step, 0), n);
      else if (event.key === 'Home') k = 0;
      else if (event.key === 'End') k = n;
      else if (event.key === 'Escape' && focused >= 0) {
        event.preventDefault();
        endBarFocus();
        return;
      }
      if (k === null) return;
      event.preventDefault();
      focusBar(k);
    });
    area.addEventListener('blur', endBarFocus);
  }

  return { attach, chartChanged, focusOutline, hide, focusedBar: () => focused };
})();
