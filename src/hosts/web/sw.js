// The page's files, kept for playing offline. The build writes this worker with the SHA-256 of
// every file it lists and a version made of them, so that a new build is a new worker with a
// cache of its own. Only a file whose bytes have the listed hash goes into that cache, so a cache
// never holds files of two builds. The first worker takes the page that registered it and keeps
// what that page fetches (each file is downloaded once); a new build's worker fills its cache
// whole, waits until no page runs the old build, and then drops the old cache.
'use strict';
const VERSION = '@SNIPER_WEB_VERSION@';
const FILES = {@SNIPER_WEB_FILES@};
const CACHE = 'sniper-' + VERSION;
// The game's files that the page fetches as it starts (only its language's pictures among them).
function throughThePage(name) { return /^sniper[-.]/.test(name); }

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), function (b) { return b.toString(16).padStart(2, '0'); }).join('');
}

// The page's file that a request asks for ('index.html' for the page itself), or null.
function fileOf(request) {
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return null;
  const name = url.pathname.slice(new URL('./', self.location).pathname.length) || 'index.html';
  return Object.prototype.hasOwnProperty.call(FILES, name) ? name : null;
}

// Keeps a response when its bytes are the listed ones; true when it did.
function keep(cache, name, response) {
  return response.clone().arrayBuffer().then(function (body) {
    return crypto.subtle.digest('SHA-256', body);
  }).then(function (digest) {
    if (hex(digest) !== FILES[name]) return false;
    return cache.put(name, response).then(function () { return true; });
  });
}

self.addEventListener('install', function (event) {
  event.waitUntil(Promise.all([caches.open(CACHE), caches.keys()]).then(function (opened) {
    const cache = opened[0];
    const older = opened[1].filter(function (name) { return name.indexOf('sniper-') === 0 && name !== CACHE; });
    // An update takes now what the old build's cache held (the languages played so far); a first
    // visit leaves the game's files to the page that is starting, so that each is fetched once.
    const held = older.length === 0 ? Promise.resolve([]) : caches.open(older[0]).then(function (old) {
      return old.keys();
    }).then(function (requests) {
      return requests.map(function (request) { return new URL(request.url).pathname.split('/').pop(); });
    });
    return held.then(function (heldNames) {
      return Object.keys(FILES).filter(function (name) {
        return !throughThePage(name) || heldNames.indexOf(name) >= 0;
      });
    }).then(function (names) { return Promise.all(names.map(function (name) {
      return cache.match(name).then(function (hit) {
        if (hit) return true;
        return fetch(new Request(name, { cache: 'no-cache' })).then(function (response) {
          if (!response.ok) throw new Error(name + ': ' + response.status);
          return keep(cache, name, response).then(function (kept) {
            if (!kept) throw new Error(name + ' is not the one this build lists');
          });
        });
      });
    })); }).then(function () {
      // The first worker takes over at once; a new build's waits until no page runs the old one.
      if (older.length === 0) return self.skipWaiting();
    });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return name.indexOf('sniper-') === 0 && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  const name = event.request.method === 'GET' ? fileOf(event.request) : null;
  if (!name) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (hit) {
      if (hit) return hit;
      return fetch(event.request).then(function (response) {
        if (response.ok && response.type === 'basic')
          event.waitUntil(keep(cache, name, response.clone()));
        return response;
      });
    });
  }));
});
