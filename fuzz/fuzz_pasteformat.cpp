// Feeds arbitrary bytes to the character-format clipboard as another program could leave them,
// then pastes the format onto a selection and types over it. The document must come back with
// one undo step, or never have changed.
#include "editors/TextEditControl.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {
TextEditControl* control = nullptr;
QString original;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the fuzzer leaves through exit(), after Qt has torn its own state down.
    new QApplication(*argc, *argv);
    control = new TextEditControl(nullptr);
    control->setHtml(QStringLiteral("<p><i style=\"color:#00ff00\">italic green</i> <b>bold</b> plain</p>"));
    control->clearUndoRedoStacks();
    original = control->toHtml();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* mimeData = new QMimeData;
    mimeData->setData(QStringLiteral("brimlow/textformat"),
                      QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    QGuiApplication::clipboard()->setMimeData(mimeData);

    control->selectAll();
    control->pasteFormat();
    const bool changed = control->toHtml() != original;
    control->clearSelection();
    control->pasteFormat(); // as the format of the next typed text
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    control->processEvent(&key, QPointF(), nullptr);
    control->document()->size();
    control->document()->undo(); // the typed character
    if (changed)
        control->document()->undo();
    if (control->toHtml() != original)
        std::abort();
    control->clearUndoRedoStacks();
    QCoreApplication::processEvents();
    return 0;
}
