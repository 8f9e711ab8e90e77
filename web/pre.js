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

  // The renderer asks whether a texture it draws into is complete each time it starts drawing
  // into one. The browser can only answer once the graphics process has carried out everything
  // asked of it before (the frame's texture uploads too), and the page stands still until then:
  // a frame that prepared a picture or grew the still layer took 20 to 35 ms. A texture whose
  // level 0 was given a size and 8-bit RGBA pixels is complete as the one colour attachment
  // (WebGL guarantees that format), so for those the answer is known without asking.
  function answerKnownCompleteness(proto) {
    if (!proto) return;
    var original = {};
    ["activeTexture", "bindTexture", "texImage2D", "deleteTexture", "bindFramebuffer", "framebufferTexture2D",
     "checkFramebufferStatus"].forEach(function (name) { original[name] = proto[name]; });
    var renderable = new WeakSet();
    function state(gl) {
      return gl.duskmoorGl || (gl.duskmoorGl = {unit: 0, bound: {}, attached: null});
    }
    proto.activeTexture = function (unit) {
      state(this).unit = unit;
      return original.activeTexture.apply(this, arguments);
    };
    proto.bindTexture = function (target, texture) {
      if (target === this.TEXTURE_2D) state(this).bound[state(this).unit] = texture;
      return original.bindTexture.apply(this, arguments);
    };
    proto.texImage2D = function (target, level, internalFormat, width, height, border, format, type) {
      var texture = target === this.TEXTURE_2D && level === 0 ? state(this).bound[state(this).unit] : null;
      var result = original.texImage2D.apply(this, arguments);
      if (texture) {
        // Only the forms with a size and a format say it; anything else is asked about as before.
        var rgba = arguments.length >= 9 && width > 0 && height > 0 && border === 0 && format === this.RGBA &&
          type === this.UNSIGNED_BYTE && (internalFormat === this.RGBA || internalFormat === this.RGBA8);
        if (rgba) renderable.add(texture); else renderable.delete(texture);
      }
      return result;
    };
    proto.deleteTexture = function (texture) {
      if (texture) renderable.delete(texture);
      return original.deleteTexture.apply(this, arguments);
    };
    proto.bindFramebuffer = function () {
      state(this).attached = null;
      return original.bindFramebuffer.apply(this, arguments);
    };
    proto.framebufferTexture2D = function (target, attachment, textarget, texture, level) {
      state(this).attached =
        attachment === this.COLOR_ATTACHMENT0 && textarget === this.TEXTURE_2D && level === 0 ? texture : null;
      return original.framebufferTexture2D.apply(this, arguments);
    };
    proto.checkFramebufferStatus = function () {
      var texture = state(this).attached;
      if (texture && renderable.has(texture)) return this.FRAMEBUFFER_COMPLETE;
      return original.checkFramebufferStatus.apply(this, arguments);
    };
  }
  answerKnownCompleteness(window.WebGLRenderingContext && WebGLRenderingContext.prototype);
  answerKnownCompleteness(window.WebGL2RenderingContext && WebGL2RenderingContext.prototype);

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
