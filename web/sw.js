// The page's service worker: keeps every file of this build of the site, so that the editor and
// the slide show start without the network once they have been visited. scripts/web.sh writes
// the build's version and its files in front (kVersion, kFiles); a new build is a new worker,
// which keeps its own files and removes the last build's.
const kCache = `zq2-${kVersion}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== kCache).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The build's own files come from the cache (whatever the query: ?keys=, ?scale=), the rest from
// the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(kCache)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request)));
});
