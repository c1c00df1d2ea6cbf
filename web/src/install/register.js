// The installed edition: its service worker (sw.js) keeps the program for use without the
// network. Where a browser has none, or refuses it (a page opened from the disk), the page
// works as before, only not offline.
'use strict';

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn('Stabplot: ohne Netz nicht verfügbar (' + (error && error.message || error) + ')');
  });
}
