#include "helper_LegacySceneBuilder.h"

#include <QAtomicInt>
#include <QLoggingCategory>
#include <QtGlobal>

namespace {

QAtomicInt legacyBuilderEncodings;
QtMessageHandler legacyBuilderPreviousHandler = nullptr;

void legacyBuilderCountEncodings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrcmp(context.category, "brimlow.files.legacywriter") == 0) {
        legacyBuilderEncodings.fetchAndAddRelaxed(1);
        return;
    }
    if (legacyBuilderPreviousHandler)
        legacyBuilderPreviousHandler(type, context, message);
}

} // namespace

int countLegacyEncodings(const std::function<void()>& run)
{
    legacyBuilderEncodings.storeRelaxed(0);
    QLoggingCategory::setFilterRules(QStringLiteral("brimlow.files.legacywriter.debug=true"));
    legacyBuilderPreviousHandler = qInstallMessageHandler(legacyBuilderCountEncodings);
    run();
    qInstallMessageHandler(legacyBuilderPreviousHandler);
    QLoggingCategory::setFilterRules(QString());
    return legacyBuilderEncodings.loadRelaxed();
}
