// The browser test's driver, loaded by index.html before the game (?driver=driver.js&test).
// It runs the game's frames itself, feeds the input script's touches to the canvas as mouse
// events at the frames they belong to, sends the canvas to the test server at the frames asked
// for, and reports console errors, the first frame's time and the save file.
//   ?script=NAME    the input script, in the headless host's format (down/move/up only)
//   &shots=F,F,..   frames to send pictures of
//   &frames=N       frames to run (default: the script's last)
//   &phase=NAME     the name the reports go under
//   &then=URL       where to go once done (the reload of the page)
// Without ?test the game runs on its own; the driver clicks the background once the first frame
// is up and reports how many frames ran in the seconds after.
(function () {
  'use strict';
  var query = new URLSearchParams(location.search);
  var phase = query.get('phase') || 'run';

  function post(path, body) {
    return fetch(path + (path.indexOf('?') < 0 ? '?' : '&') + 'phase=' + encodeURIComponent(phase),
                 { method: 'POST', body: body });
  }
  function report(kind, text) { post('/log?kind=' + kind, String(text)); }

  var original = { error: console.error, warn: console.warn };
  console.error = function () {
    report('error', Array.prototype.join.call(arguments, ' '));
    original.error.apply(console, arguments);
  };
  console.warn = function () {
    report('warning', Array.prototype.join.call(arguments, ' '));
    original.warn.apply(console, arguments);
  };
  window.addEventListener('error', function (e) { report('error', 'uncaught: ' + e.message + ' at ' + e.filename + ':' + e.lineno); });
  window.addEventListener('unhandledrejection', function (e) { report('error', 'unhandled rejection: ' + e.reason); });

  // The save file as the browser's storage holds it: the record of the /save folder's database,
  // where the host writes it back after every save ('' when there is none).
  function readSave() {
    return new Promise(function (done) {
      var open = indexedDB.open('/save');
      open.onerror = function () { done(''); };
      open.onsuccess = function () {
        var db = open.result;
        try {
          var get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/save/settings.txt');
          get.onsuccess = function () { done(get.result ? new TextDecoder().decode(get.result.contents) : ''); };
          get.onerror = function () { done(''); };
        } catch (e) {
          done('');
        }
        db.close();
      };
    });
  }

  function parseScript(text) {
    var events = [];
    text.split('\n').forEach(function (line) {
      line = line.replace(/#.*/, '').trim();
      if (!line) return;
      var w = line.split(/\s+/);
      events.push({ frame: +w[0], kind: w[1], x: +w[3], y: +w[4] });
    });
    return events;
  }

  // A design point (y up) to the canvas's client coordinates.
  function dispatch(e) {
    var canvas = Module.canvas;
    var rect = canvas.getBoundingClientRect();
    var x = rect.left + e.x * rect.width / 800;
    var y = rect.top + (480 - e.y) * rect.height / 480;
    var type = { down: 'mousedown', move: 'mousemove', up: 'mouseup' }[e.kind];
    if (!type) throw new Error('the driver plays touches only, not ' + e.kind);
    canvas.dispatchEvent(new MouseEvent(type, {
      bubbles: true, cancelable: true, view: window, clientX: x, clientY: y,
      button: 0, buttons: e.kind === 'up' ? 0 : 1
    }));
  }

  function run(events) {
    var shots = (query.get('shots') || '').split(',').filter(Boolean).map(Number);
    var last = query.has('frames') ? +query.get('frames') : events.reduce(function (m, e) { return Math.max(m, e.frame); }, 0);
    readSave().then(function (atStart) {
      var sends = [post('/save-at-start', atStart)];
      for (var f = 1; f <= last; ++f) {
        events.forEach(function (e) { if (e.frame === f) dispatch(e); });
        Module._web_step(1);
        if (shots.indexOf(f) >= 0)
          sends.push(post('/shot?frame=' + f, Module.canvas.toDataURL('image/png')));
      }
      // The host writes the save file back to the browser's storage on its own; give it a moment.
      setTimeout(function () {
        readSave().then(function (atEnd) {
          sends.push(post('/save-at-end', atEnd));
          return Promise.all(sends);
        }).then(function () {
          return post('/done', JSON.stringify({
            firstFrameMs: Module.firstFrameAt,
            navigationStart: 0,
            testMode: Module._web_test_mode()
          }));
        }).then(function () {
          if (query.get('then')) location.href = query.get('then');
        });
      }, 1000);
    });
  }

  function watch() {
    var wait = setInterval(function () {
      if (Module.firstFrameAt === undefined) return;
      clearInterval(wait);
      var first = Module._web_frames();
      dispatch({ kind: 'down', x: 300, y: 200 });
      dispatch({ kind: 'up', x: 300, y: 200 });
      var seconds = 2, animationFrames = 0, counting = true;
      (function count() { if (counting) { ++animationFrames; requestAnimationFrame(count); } })();
      setTimeout(function () {
        counting = false;
        post('/done', JSON.stringify({
          firstFrameMs: Module.firstFrameAt,
          framesPerSecond: (Module._web_frames() - first) / seconds,
          animationFramesPerSecond: animationFrames / seconds,
          testMode: Module._web_test_mode()
        }));
      }, seconds * 1000);
    }, 10);
  }

  Module.postRun = (Module.postRun || []).concat([function () {
    if (!query.has('test')) return watch();
    var name = query.get('script');
    (name ? fetch(name).then(function (r) { return r.text(); }) : Promise.resolve(''))
      .then(function (text) { run(parseScript(text)); })
      .catch(function (e) { report('error', 'driver: ' + e); });
  }]);
})();
