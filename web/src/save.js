// The chart shown, saved as a file among the browser's downloads. The SVG document is the
// library's own, the same bytes as the exporter's and the desktop's "Speichern".
'use strict';

const StabplotSave = (() => {
  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }

  // The chart of the library's main view, its title with this decimal separator.
  function svg(chart, separator) {
    download(new Blob([chart.svg(separator)], { type: 'image/svg+xml' }), 'Stabdiagramm.svg');
  }

  return { download, svg };
})();
