// Runs before the game: the page's address gives the flags (?seed=20 is --seed 20), the data folder is
// read back from IndexedDB before main starts, and Module.control takes one control line. With
// ?virtual-time the game's clock moves only through the control's frames and waits, as a headless
// game's does, so a test can compare the page with the native build frame for frame.
Module["arguments"] = Module["arguments"] || (function () {
  var args = [];
  if (typeof location === "undefined") return args;
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (key === "virtual-time") {
      Module["solitaireVirtualTime"] = true;
      return;
    }
    args.push("--" + key);
    if (value !== "") args.push(value);
  });
  return args;
})();
Module["preRun"] = (Module["preRun"] || []).concat([function () {
  Module["solitaireRunAt"] = performance.now();  // the code is loaded and compiled: the game starts
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("solitaire-data");
  FS.syncfs(true, function (err) {
    if (err) console.warn("solitaire: the data folder could not be read back: " + err);
    removeRunDependency("solitaire-data");
  });
}]);
Module["control"] = function (line) {
  return JSON.parse(ccall("web_control", "string", ["string"], [String(line)]));
};
