// The service worker: it keeps this build's files as the page downloads them (their
// names carry their content's hash, so a kept file is never stale) and the page itself,
// so that a later visit plays with the network off. Once the page has all it needs it
// asks for all of that to be kept ({keep: [files]}: from the browser's cache, no second
// download).
// A new build drops the old build's files and tells the open pages ("updated"). The page
// comes from the network when there is one, so that a new build is seen at once.
'use strict';

const build = '%BUILD%';
const files = %FILES%;
const cacheName = `plasmoria-${build}`;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    await cache.add(new Request('./', { cache: 'no-cache' }));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const old = (await caches.keys()).filter((name) => name.startsWith('plasmoria-') && name !== cacheName);
    await Promise.all(old.map((name) => caches.delete(name)));
    await self.clients.claim();
    if (old.length > 0) {
      for (const client of await self.clients.matchAll({ type: 'window' })) client.postMessage({ updated: build });
    }
  })());
});

self.addEventListener('message', (event) => {
  if (!event.data || !Array.isArray(event.data.keep)) return;
  // Only this build's files, and of the screens only the variant the page uses.
  const keep = event.data.keep.filter((file) => files.includes(file));
  event.waitUntil((async () => {
    const cache = await caches.open(cacheName);
    for (const file of keep) {
      if (!(await cache.match(file))) await cache.add(file);
    }
    event.source.postMessage({ kept: build });
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page from the network, kept for the next visit; the kept one when offline.
    event.respondWith((async () => {
      const cache = await caches.open(cacheName);
      try {
        const response = await fetch(request);
        if (response.ok) await cache.put('./', response.clone());
        return response;
      } catch (error) {
        return (await cache.match('./')) || Response.error();
      }
    })());
    return;
  }
  if (!files.includes(url.pathname.replace(/^.*\/files\//, 'files/'))) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(request);
    if (kept) return kept;
    const response = await fetch(request);
    if (response.ok) cache.put(request, response.clone()).catch(() => {});
    return response;
  })());
});
