// The browser backend's imports (see web_imports.h): each hands the work to the page
// (web/page.js), which owns the canvas, the keyboard, the audio and the storage.
mergeInto(LibraryManager.library, {
  tf_web_wait: function (ms, forKey) {
    return Asyncify.handleSleep(function (wakeUp) {
      Module['tfPage'].sleep(ms, forKey, wakeUp);
    });
  },
  tf_web_next_key: function () {
    return Module['tfPage'].nextKey();
  },
  tf_web_output_size: function (w, h) {
    var size = Module['tfPage'].outputSize();
    HEAP32[w >> 2] = size[0];
    HEAP32[h >> 2] = size[1];
  },
  tf_web_native_view: function () {
    return Module['tfPage'].nativeView ? 1 : 0;
  },
  tf_web_blit: function (ptr, width, height, x, y, w, h) {
    Module['tfPage'].blit(HEAPU8, ptr, width, height, x, y, w, h);
  },
  tf_web_screen_text: function (text, mode) {
    Module['tfPage'].screenText(UTF8ToString(text), mode);
  },
  tf_web_persist: function (path) {
    var name = UTF8ToString(path);
    return Asyncify.handleSleep(function (wakeUp) {
      Module['tfPage'].persist(name).then(function (ok) { wakeUp(ok ? 1 : 0); });
    });
  },
  tf_web_audio_start: function () {
    return Module['tfPage'].audioStart();
  },
  tf_web_audio_play: function (ptr, count, first) {
    Module['tfPage'].audioPlay(HEAPF32.subarray(ptr >> 2, (ptr >> 2) + count), first);
  },
  tf_web_audio_stop: function () {
    Module['tfPage'].audioStop();
  },
  tf_web_hint: function (text) {
    Module['tfPage'].hint(UTF8ToString(text));
  },
  tf_web_script: function () {
    var script = Module['tfPage'].script;
    return script === null ? 0 : allocateUTF8(script);
  },
  tf_web_exit: function (code) {
    Module['tfPage'].exited(code);
  },
});
