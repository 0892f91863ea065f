// The page's service worker: keeps the page's files in a cache named after the build, so that
// a second visit plays with the network off. tools/web/finish_page.py writes the build's
// version and the list of files into the copy beside the page.
//
// A new build is a new worker with a new cache. It waits until no tab runs the old version
// (a board in play is never swapped under the player); at the next launch it takes over and
// removes the old caches.
'use strict';

const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const CACHE = 'sopa-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'reload'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then((names) => Promise.all(names.filter((n) => n.startsWith('sopa-') && n !== CACHE)
                                                       .map((n) => caches.delete(n))))
                      .then(() => self.clients.claim()));
});

// The cached copy first (the files of one build belong together); the network for anything
// else, kept for the next time. The address's query (settings such as ?ads-config=...) does
// not name another file.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request, {ignoreSearch: true}).then((hit) => {
    if (hit) return hit;
    return fetch(request).then((response) => {
      if (response.ok) cache.put(request, response.clone());
      return response;
    });
  })));
});
