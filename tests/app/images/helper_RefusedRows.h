#pragma once

#include "core/ErrorCodes.h"
#include "storage/SceneSerializerSqlite.h"

#include <QList>

// Writes a batch of picture rows through the real database, except the rows whose bytes are
// refusedSize long: those fail with "saveerr" where they stand in the batch, as rows a database
// could not write would, and the others keep what the database answered for them.
inline void storeRowsRefusingSize(SceneSerializerSqlite& serializer, QList<SceneSerializer::ImageRow>& rows,
                                  qint64 refusedSize)
{
    QList<SceneSerializer::ImageRow> accepted;
    QList<qsizetype> places;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).data->data.size() == refusedSize) {
            rows[i].error = Error(Error::Failure, ErrorCodes::saveerr);
            continue;
        }
        accepted << rows.at(i);
        places << i;
    }
    serializer.SceneSerializerSqlite::storeImageRows(accepted);
    for (qsizetype i = 0; i < accepted.size(); ++i)
        rows[places.at(i)].error = accepted.at(i).error;
}
