// fsync under Node's real file system: emscripten's own takes every file for one in memory and
// does nothing, while a save must reach the disk before it replaces the earlier file.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$FS'],
  fd_sync: function(fd) {
    var stream = FS.getStream(fd);
    if (!stream) return {{{ cDefine('EBADF') }}};
    try {
      require('fs').fsyncSync(stream.nfd);
      return 0;
    } catch (e) {
      return {{{ cDefine('EIO') }}};
    }
  },
});
