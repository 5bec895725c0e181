/*
 * Writes an old scene format field by field through QDataStream, and counts how often a logging
 * category speaks while a function runs. The stream writes straight into a QBuffer, so
 * buffer.pos() supplies the offsets that the format stores. The counting swaps the process-wide
 * message handler and filter rules, so two counts must not overlap.
 */
#include "helper_LegacySceneBuilder.h"

#include <QAtomicInt>
#include <QBuffer>
#include <QDataStream>
#include <QPainterPath>
#include <QTransform>
#include <QLoggingCategory>
#include <QtGlobal>

namespace {

// Atomic, because a message handler runs on whichever thread logs.
QAtomicInt legacyBuilderEncodings;
QtMessageHandler legacyBuilderPreviousHandler = nullptr;

void legacyBuilderCountEncodings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrcmp(context.category, "brimlow.files.legacywriter") == 0) {
        legacyBuilderEncodings.fetchAndAddRelaxed(1);
        return;
    }
    // Other messages go on to the handler that was installed before, so warnings still reach the
    // test log.
    if (legacyBuilderPreviousHandler)
        legacyBuilderPreviousHandler(type, context, message);
}

} // namespace

int countLegacyEncodings(const std::function<void()>& run)
{
    legacyBuilderEncodings.storeRelaxed(0);
    // The debug line has to be enabled, or it would never reach the handler and the count would
    // stay 0.
    QLoggingCategory::setFilterRules(QStringLiteral("brimlow.files.legacywriter.debug=true"));
    legacyBuilderPreviousHandler = qInstallMessageHandler(legacyBuilderCountEncodings);
    run();
    qInstallMessageHandler(legacyBuilderPreviousHandler);
    QLoggingCategory::setFilterRules(QString());
    return legacyBuilderEncodings.loadRelaxed();
}

// A "1.9" scene file as an older version wrote it: the images of the pictures (id and PNG) at
// the given positions, then one note of id 9, each record with its end offset.
QByteArray legacyVersion19File(const QList<std::pair<qint32, QByteArray>>& pictures)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadWrite);
    QDataStream out(&buffer);
    out.setVersion(19);
    out << QStringLiteral("1.9") << qint16(pictures.size() + 1) << qint16(pictures.size());
    const qint64 tableField = buffer.pos();
    // The zero holds the place of the table's offset, which is known only at the end.
    out << qint64(0) << QStringLiteral("1.9.4");
    out << qint32(10) << QRectF(0, 0, 800, 600) << QTransform() << qint32(0) << qint32(0);
    QList<std::tuple<qint32, qint64, qint64>> table;
    for (const auto& [id, png] : pictures) {
        const qint64 start = buffer.pos();
        out.writeRawData(png.constData(), int(png.size()));
        table.append({ id, start, buffer.pos() });
    }
    auto record = [&](const QByteArray& body) {
        // The end offset counts its own 8 bytes: a body of 200 bytes written at position 1000
        // stores 1208.
        out << qint64(buffer.pos() + 8 + body.size());
        out.writeRawData(body.constData(), int(body.size()));
    };
    for (const auto& [id, png] : pictures) {
        QByteArray body;
        QDataStream fields(&body, QIODevice::WriteOnly);
        fields.setVersion(19);
        fields << QStringLiteral("GraphicsImageItem") << QString() << QStringLiteral("picture %0").arg(id) << float(1)
               << QTransform::fromTranslate(id * 100, 0) << id << double(id) << QTransform() << QPainterPath()
               << qint32(0) << false << QSize() << qint32(0);
        record(body);
    }
    QByteArray note;
    QDataStream fields(&note, QIODevice::WriteOnly);
    fields.setVersion(19);
    fields << QStringLiteral("GraphicsTextItem") << QStringLiteral("old note") << QTransform::fromTranslate(0, 300)
           << qint32(9) << double(9) << QColor(Qt::black) << QColor(Qt::white) << qint32(0);
    record(note);
    out << QStringLiteral("/elsewhere");
    const qint64 tableOffset = buffer.pos();
    for (const auto& [id, from, to] : table)
        out << id << from << to;
    // Goes back and overwrites the zero; both are qint64, so nothing after it moves.
    buffer.seek(tableField);
    out << tableOffset;
    return bytes;
}
