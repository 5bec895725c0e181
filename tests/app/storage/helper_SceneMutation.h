#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class GraphicsItem;
class QSqlDatabase;

// Writes item rows drawn from the bytes into an autosave database, as a damaged or hostile file
// may hold them: parent ids at random (missing, self, loops), ids shared by several kind tables,
// NULLs, texts in number columns and garbled codec texts. Used by the suite with random bytes and
// by the fuzz target with the fuzzer's.
void writeMutatedRows(QSqlDatabase& db, const QByteArray& bytes);

// What getAllItems must give for any rows: every item that has an items row and a kind row
// exactly once, each after its parent, none its own ancestor. An empty text when it holds.
QString checkLoadedItems(const QList<GraphicsItem*>& items, QSqlDatabase& db);

// Whether some item's image row names a negative image id, which the image caches refuse, so
// that getAllItems must fail as a whole.
bool hasRefusedImage(QSqlDatabase& db);

// Deletes loaded items (top-level ones take their children along).
void deleteLoadedItems(const QList<GraphicsItem*>& items);
