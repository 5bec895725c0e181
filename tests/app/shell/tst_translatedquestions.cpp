// The close question as a user of a translated program reads it: its title, message, buttons and
// check boxes come from the chosen catalogue, so not one English word is left in them.
#include "helper_MainWindowFixture.h"

#include "files/SaveLoadHandler.h"
#include "scene/GraphicsTextItem.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowTestAccess.h"
#include "view/GraphicsView.h"
#include "widgets/ConfirmDialog.h"
#include "widgets/DialogButton.h"
#include "widgets/ModalAnswerHook.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTranslator>

namespace {

// Everything a question shows as text, rich text reduced to what is read.
QStringList shownTexts(ConfirmDialog* dialog)
{
    QStringList texts{dialog->title().translate()};
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->isHidden() && !label->text().isEmpty())
            texts << QTextDocumentFragment::fromHtml(label->text()).toPlainText();
    }
    for (const QAbstractButton* box : dialog->findChildren<QAbstractButton*>()) {
        if (!qobject_cast<const DialogButton*>(box) && !box->isHidden() && !box->text().isEmpty())
            texts << box->text();
    }
    // The answers, wherever their row is placed yet; their label is a text of their own.
    for (const DialogButton* answer : dialog->buttonRow().buttonsByText)
        texts << answer->text();
    texts.removeDuplicates();
    return texts;
}

// Latin words other than the program's name: what a translation would have left in English.
QStringList englishWords(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{2,}"));
    QStringList words;
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        if (match.captured() != QLatin1String("Brimlow"))
            words << match.captured();
    }
    return words;
}

} // namespace

class TestTranslatedQuestions : public QObject
{
    Q_OBJECT

private:
    MainWindowFixture fixture;
    QPointer<MainWindow> window;
    QTranslator translator;

private Q_SLOTS:
    void cleanup()
    {
        ModalAnswerHook::set({});
        delete window.data();
        QCoreApplication::removeTranslator(&translator);
        fixture.tearDown();
    }

    void closeQuestion_data()
    {
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<bool>("english");
        QTest::newRow("simplified Chinese") << "chinese_simplified" << false;
        QTest::newRow("traditional Chinese") << "chinese_traditional" << false;
        // The source language shows that the texts are read at all.
        QTest::newRow("English") << "english" << true;
    }

    void closeQuestion()
    {
        QFETCH(QString, catalogue);
        QFETCH(bool, english);
        QVERIFY(translator.load(QStringLiteral(":/translations/%1.qm").arg(catalogue)));
        // The source language's catalogue is empty, and Qt refuses to install an empty one.
        if (!english)
            QVERIFY(QCoreApplication::installTranslator(&translator));
        QVERIFY(fixture.setUp());
        window = fixture.createWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // A note typed in leaves the scene with unsaved changes, which closing asks about.
        GraphicsTextItem* note = MainWindowTestAccess::view(*window)->addNote(true);
        QVERIFY(note);
        QTest::keyClicks(MainWindowTestAccess::view(*window)->viewport(), QStringLiteral("note"));
        MainWindowTestAccess::view(*window)->finishEditing();
        QVERIFY(MainWindowTestAccess::saveLoadHandler(*window)->hasUnsavedChanges());

        QStringList asked;
        QStringList texts;
        ModalAnswerHook::set([&](QDialog* dialog) {
            auto* confirm = qobject_cast<ConfirmDialog*>(dialog);
            if (!confirm)
                return false;
            asked << confirm->title().sourceText;
            texts << shownTexts(confirm);
            confirm->reject();
            return true;
        });
        QVERIFY(!window->close());
        QCOMPARE(asked, QStringList{QStringLiteral("Unsaved warning")});
        // Title, message, the remember box and the three answers.
        QVERIFY2(texts.size() >= 6, qPrintable(texts.join(QLatin1String(" | "))));
        for (const QString& text : std::as_const(texts)) {
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(texts.join(QLatin1String(" | "))));
            const QStringList words = englishWords(text);
            if (!english)
                QVERIFY2(words.isEmpty(), qPrintable(QStringLiteral("%1: \"%2\"").arg(catalogue, text)));
            else
                QVERIFY2(!words.isEmpty(), qPrintable(text));
        }
    }
};

QTEST_MAIN(TestTranslatedQuestions)
#include "tst_translatedquestions.moc"
