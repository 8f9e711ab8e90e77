// Runs inside the game's module before it starts: the save folder in the browser's storage,
// and what the page does when it is hidden or closed.
(function () {
  // The game's threads load this script too; the page is only the page's business.
  if (typeof document === "undefined") return;
  var dataDir = "/duskmoor";  // the game's data folder on the web (see Files.cpp)

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    // The saves are read back before the engine starts, so the game finds its progress.
    addRunDependency("duskmoor-saves");
    FS.syncfs(true, function (error) {
      if (error) console.warn("[warning] the saved games could not be read from the browser's storage: " + error);
      removeRunDependency("duskmoor-saves");
    });
  });

  // Copies the save folder out to IndexedDB. The writer asks after each batch; a copy asked for
  // while one runs is folded into one more after it.
  var persisting = false, again = false, failures = 0;
  Module.duskmoorPersist = function () {
    if (persisting) { again = true; return; }
    persisting = true;
    FS.syncfs(false, function (error) {
      persisting = false;
      if (error) {
        // A file the writer replaced while the copy was under way; the next copy takes it.
        // Only a copy that keeps failing is worth a line.
        failures += 1;
        if (failures === 3) console.warn("[warning] the saved games could not be written to the browser's storage: " + error);
        if (failures < 5) again = true;
      } else {
        failures = 0;
        Module.duskmoorPersisted = (Module.duskmoorPersisted || 0) + 1;
      }
      if (again) { again = false; setTimeout(Module.duskmoorPersist, error ? 100 : 0); }
    });
  };

  Module.duskmoorPersistIdle = function () { return !persisting && !again; };

  Module.duskmoorFirstFrame = function (ms) {
    Module.duskmoorFirstFrameMs = ms;
    var loading = document.getElementById("loading");
    if (loading) loading.className = "gone";
  };

  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }
  // Hidden: the game saves what the room holds, the music stops, and the copy to storage starts
  // at once (a closed page gets no later chance).
  function hidden() {
    if (Module.calledRun && Module._duskmoor_page_hidden) Module._duskmoor_page_hidden();
    var ctx = audioContext();
    if (ctx && ctx.state === "running") ctx.suspend();
    if (Module.calledRun) Module.duskmoorPersist();
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") return hidden();
    var ctx = audioContext();
    if (ctx && ctx.state === "suspended") ctx.resume();
  });
  window.addEventListener("pagehide", hidden);
  // Browsers start sound only from a touch or a click; the first one starts it.
  function wake() {
    var ctx = audioContext();
    if (ctx && ctx.state === "suspended" && document.visibilityState !== "hidden") ctx.resume();
  }
  ["touchend", "mouseup", "keydown"].forEach(function (kind) {
    window.addEventListener(kind, wake, true);
  });
})();
