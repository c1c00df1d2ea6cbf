// The installed edition's service worker: keeps the program's files, so that it starts
// without the network. At installation it stores them all; it answers from what it stored,
// and asks the server only for what it does not have. Each build names its own store (from
// its files' contents), so that an update replaces the files of the old one together.
'use strict';

const kStore = 'stabplot-{{version}}';
const kFiles = ['index.html', 'manifest.webmanifest', 'stabplot-256.png', 'stabplot.svg'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kStore).then((store) => store.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('stabplot-') && name !== kStore)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  // The program's folder itself (./) is its page.
  const request = event.request.mode === 'navigate' && new URL(event.request.url).pathname.endsWith('/')
    ? new URL('index.html', event.request.url).href : event.request;
  event.respondWith(caches.open(kStore)
    .then((store) => store.match(request, { ignoreSearch: true }))
    .then((stored) => stored || fetch(event.request)));
});
