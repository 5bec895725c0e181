/*
 * Tests the question that comes up before a long text is pasted into a note: which lengths bring
 * it up, which clipboard format is measured, and whether the answer is remembered. A modal answer
 * hook installed by init clicks a button in place of a user and writes the titles and texts it
 * meets into the shared record. A test sets the answer first, calls confirmLongPaste or
 * checkPasteSize, then compares the returned value with the record and the setting.
 */
#include "tools/LongPasteGuard.h"

#include "actions/ActionHandler.h"
#include "core/Setting.h"
#include "core/SettingsHandler.h"
#include "widgets/CheckBox.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"
#include "widgets/RichTextLabel.h"
#include "helper_ToolEnvironment.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// What the paste question showed, and how the test answers it.
struct PasteQuestions
{
    QStringList titles;
    QStringList texts;
    QString answer = QStringLiteral("Paste");
    bool tickRemember = false;
};

// The hook keeps the raw pointer, so the record must stay alive until the hook is cleared. The
// answer is read when a dialog appears, which lets a test change it between two pastes.
void answerPasteQuestions(PasteQuestions* seen)
{
    ModalAnswerHook::set([seen](QDialog* dialog) {
        // A dialog of another type is not recorded or answered, and the hook returns false for it.
        auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
        if (!confirm)
            return false;
        seen->titles << confirm->title().sourceText;
        if (auto* label = qobject_cast<RichTextLabel*>(confirm->contentWidget()))
            seen->texts << label->rawText();
        if (seen->tickRemember && confirm->rememberCheckBox())
            confirm->rememberCheckBox()->setChecked(true);
        // An answer that matches no button rejects the dialog, which stands for closing it.
        if (DialogButton* button = confirm->buttonByText(seen->answer))
            button->click();
        else
            confirm->reject();
        return true;
    });
}

// The length is formatted without group separators, so 10001 appears as "10001".
QString pasteQuestionFor(qsizetype length)
{
    return QStringLiteral("You are about to paste %1 characters into a note. This might significantly slow down "
                          "performance. Are you sure you want to continue?")
        .arg(length);
}
}

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for its
// namesake, and init and cleanup run around each row, so no row sees the record of another.
class TestLongPaste : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void lengthDecides_data();
    void lengthDecides();
    void measuresWhatThePasteBrings_data();
    void measuresWhatThePasteBrings();
    void pasteIsRememberedCancelIsNot_data();
    void pasteIsRememberedCancelIsNot();

private:
    std::unique_ptr<ToolEnvironment> env;
    // Handed to both functions under test. Once it is true, a long paste goes ahead unasked.
    std::unique_ptr<Setting> hideWarning;
    PasteQuestions seen;
};

void TestLongPaste::init()
{
    env = std::make_unique<ToolEnvironment>(QStringLiteral("paste.ini"));
    QVERIFY(env->isValid());
    hideWarning = std::make_unique<Setting>(QStringLiteral("HidePasteWarning"), false, 1, 0,
                                            QStringLiteral("General"));
    // The arrow calls the setting's own reset. The dot in cleanup calls that of the unique_ptr and
    // destroys the object.
    hideWarning->reset();
    seen = PasteQuestions();
    answerPasteQuestions(&seen);
}

void TestLongPaste::cleanup()
{
    // Taken down in the reverse order of init. The hook goes first because it points into this
    // object.
    ModalAnswerHook::set({});
    hideWarning.reset();
    env.reset();
}

// The limit itself still passes: 10000 units are not questioned, 10001 are. The Cancel answer in
// the short rows would make the call return false if a question did appear.
void TestLongPaste::lengthDecides_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("goesAhead");

    QTest::newRow("empty") << QString() << "Cancel" << false << true;
    QTest::newRow("10000 units") << QString(10000, u'a') << "Cancel" << false << true;
    QTest::newRow("10001 units, pasted") << QString(10001, u'a') << "Paste" << true << true;
    QTest::newRow("10001 units, cancelled") << QString(10001, u'a') << "Cancel" << true << false;
    // Counted in UTF-16 code units: 5001 characters outside the basic plane are 10002 units.
    QTest::newRow("surrogate pairs") << QString::fromUcs4(U"\U0001F600").repeated(5001) << "Cancel" << true << false;
    QTest::newRow("dialog closed") << QString(20000, u'a') << "" << true << false;
}

void TestLongPaste::lengthDecides()
{
    QFETCH(QString, text);
    QFETCH(QString, answer);
    QFETCH(bool, asked);
    QFETCH(bool, goesAhead);

    seen.answer = answer;
    QCOMPARE(confirmLongPaste(text, nullptr, hideWarning.get()), goesAhead);
    QCOMPARE(seen.titles, asked ? QStringList{QStringLiteral("Paste warning")} : QStringList());
    if (asked)
        QCOMPARE(seen.texts, QStringList{pasteQuestionFor(text.size())});
    // The remember box was not ticked, so even a Paste answer leaves the setting off.
    QCOMPARE(hideWarning->boolValue(), false);
}

void TestLongPaste::measuresWhatThePasteBrings_data()
{
    QTest::addColumn<QByteArray>("richText");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("plain");
    // The length the question must name, or 0 when no question may appear.
    QTest::addColumn<int>("measured");

    // 31 characters of opening tag, 9990 of text and 7 of closing tag make 10028, so only the
    // markup takes it past 10000.
    const QString longMarkup = QStringLiteral("<span style=\"font-weight:700;\">") + QString(9990, u'x')
                             + QStringLiteral("</span>");
    // A short visible text whose markup is long asks, naming the markup's length.
    QTest::newRow("fragment first") << longMarkup.toUtf8() << QStringLiteral("<b>x</b>") << QStringLiteral("x")
                                    << int(longMarkup.size());
    // A fragment decides even when it is short: the long HTML and the 20000 plain characters are
    // not measured.
    QTest::newRow("fragment short, others long")
        << QByteArray("<b>x</b>") << longMarkup << QString(20000, u'x') << 0;
    QTest::newRow("html before plain") << QByteArray() << longMarkup << QStringLiteral("x") << int(longMarkup.size());
    QTest::newRow("plain only") << QByteArray() << QString() << QString(10001, u'x') << 10001;
    QTest::newRow("nothing") << QByteArray() << QString() << QString() << 0;
    // The fragment is UTF-8: its length is that of the decoded text, not of the bytes.
    QTest::newRow("fragment decoded") << QString(6000, u'é').toUtf8() << QString() << QString() << 0;
}

void TestLongPaste::measuresWhatThePasteBrings()
{
    QFETCH(QByteArray, richText);
    QFETCH(QString, html);
    QFETCH(QString, plain);
    QFETCH(int, measured);

    QMimeData data;
    // Empty columns are left out, so that format is absent from the data rather than present
    // without content.
    if (!richText.isEmpty())
        data.setData(QStringLiteral("application/x-qrichtext"), richText);
    if (!html.isEmpty())
        data.setHtml(html);
    if (!plain.isEmpty())
        data.setText(plain);
    seen.answer = QStringLiteral("Cancel");

    // Questions are cancelled here, so the check succeeds just when none was asked.
    QCOMPARE(checkPasteSize(&data, nullptr, hideWarning.get()), measured == 0);
    QCOMPARE(seen.texts, measured ? QStringList{pasteQuestionFor(measured)} : QStringList());
}

void TestLongPaste::pasteIsRememberedCancelIsNot_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("remembered");

    QTest::newRow("paste") << "Paste" << true;
    QTest::newRow("cancel") << "Cancel" << false;
}

// Ticks the box on the first paste and not on the second. After Paste the setting is on, so the
// second call returns true without a dialog and one title is recorded. After Cancel the tick has
// no effect, so the second call asks again and two titles are recorded.
void TestLongPaste::pasteIsRememberedCancelIsNot()
{
    QFETCH(QString, answer);
    QFETCH(bool, remembered);

    const QString text(12000, u'a');
    seen.answer = answer;
    seen.tickRemember = true;
    QCOMPARE(confirmLongPaste(text, nullptr, hideWarning.get()), remembered);
    QCOMPARE(hideWarning->boolValue(), remembered);

    // The next long paste with the same setting.
    seen.answer = QStringLiteral("Cancel");
    seen.tickRemember = false;
    QCOMPARE(confirmLongPaste(text, nullptr, hideWarning.get()), remembered);
    QCOMPARE(seen.titles.size(), remembered ? 1 : 2);
}

QTEST_MAIN(TestLongPaste)
#include "tst_longpaste.moc"
