#pragma once

// SQLite's own file layer takes path names of at most 512 bytes, with room for "-journal" after
// them, while the system takes 4096. This layer, made SQLite's default, hands SQLite a path that
// long itself and gives it a short name for a longer one instead: "/proc/self/fd/N/name", where N
// is a descriptor of the file's folder held while the database is open. The name is the file's
// own, so that its journal and write-ahead files lie beside it under their usual names, where
// another connection finds them. Everything else is SQLite's own file layer.
namespace LongPathVfs {

// Makes the layer SQLite's default, once per process. Called before the first connection is
// opened: SQLite shares a cache only between connections of one file layer.
void install();

// The system's error number of the last failure to open a database or its side files on this
// thread, or 0: SQLite says only "unable to open database file".
int lastOpenError();

} // namespace LongPathVfs
