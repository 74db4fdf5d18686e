// Before the program starts: the browser's persistent storage is mounted where the host keeps the
// save file and read in, so that the settings store opens on the saved progress.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('sniper-save');
  FS.syncfs(true, function(error) {
    if (error) console.warn('sniper: the saved progress could not be read: ' + error);
    removeRunDependency('sniper-save');
  });
});
