// Feeds arbitrary bytes to the character-format clipboard as another program could leave them,
// then pastes the format onto a selection and types over it. The document must come back with
// one undo step, or never have changed.
//
// Seeds from the control's own copy: BRIMLOW_FUZZ_WRITE_SEEDS=corpus ./fuzz_pasteformat, then
// ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=256 \
//   ./fuzz_pasteformat corpus -timeout=5
#include "helper_FuzzSupport.h"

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

// What copying the format of variously styled notes leaves on the clipboard.
QList<QByteArray> seeds()
{
    TextEditControl source(nullptr);
    QList<QByteArray> forms;
    for (const char* html : { "<i style=\"color:#00ff00\">italic green</i>", "<b>bold</b>",
                              "<span style=\"font-family:'Serif'; font-size:21pt; background:#123456\">serif</span>",
                              "<u>under</u>", "<s>struck</s>", "<a href=\"https://example.org/\">link</a>",
                              "<sup>up</sup>", "plain" }) {
        source.setHtml(QString::fromUtf8(html));
        source.selectAll();
        source.copyFormat();
        if (const QMimeData* copied = QGuiApplication::clipboard()->mimeData())
            forms.append(copied->data(QStringLiteral("brimlow/textformat")));
    }
    return forms;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the fuzzer leaves through exit(), after Qt has torn its own state down.
    new QApplication(*argc, *argv);
    writeFuzzSeedsIfAsked(seeds);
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
