// Reads the pages that walk through the code (docs/, the README) and fails on every name a reader
// could not find: a file path that does not exist, a class that no source declares, a member that
// its class does not have. In a walk-through under docs/, each list item (a numbered step, or a
// bullet of where a cancel or a failure leaves the flow) that names a function names the files it
// is in as well: each function must be defined in one of the files of its item, so that a
// function moved or renamed is caught with the step that names it. A numbered step names at least
// one file. A free function goes by its bare name ("readSceneThumbnail"): it must be defined in one
// of its item's files, and any such name elsewhere must be a name the sources use.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

QString checkoutRoot()
{
    return QDir::cleanPath(QStringLiteral(BRIMLOW_TEST_DATA "/../.."));
}

// The top folders whose files a page may name by their path from the checkout's root.
const QStringList topFolders = { QStringLiteral("app"),     QStringLiteral("framework"), QStringLiteral("platform"),
                                 QStringLiteral("tests"),   QStringLiteral("docs"),      QStringLiteral("bench"),
                                 QStringLiteral("fuzz"),    QStringLiteral("scripts"),   QStringLiteral("resources"),
                                 QStringLiteral("cmake") };

// The sources that declare and define what the pages name, with their comments taken out, so that a
// name that lives on only in a comment does not count.
class Sources
{
public:
    explicit Sources(const QString& root)
        : m_root(root)
    {
        for (const char* folder : { "app", "framework", "platform" }) {
            QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), { QStringLiteral("*.h"), QStringLiteral("*.cpp") },
                            QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                QFile file(path);
                if (file.open(QIODevice::ReadOnly))
                    m_text.insert(QDir(root).relativeFilePath(path), withoutComments(QString::fromUtf8(file.readAll())));
            }
        }
    }

    // A source of the tree, or the empty text for a path that is none.
    QString text(const QString& path) const { return m_text.value(path); }
    bool isEmpty() const { return m_text.isEmpty(); }
    bool exists(const QString& path) const { return QFileInfo::exists(m_root + QLatin1Char('/') + path); }
    bool hasHeader(const QString& name) const
    {
        const QString file = QLatin1Char('/') + name + QStringLiteral(".h");
        return std::any_of(m_text.keyBegin(), m_text.keyEnd(), [&](const QString& path) { return path.endsWith(file); });
    }

    // The files that declare the class, struct or namespace with a body (a forward declaration
    // does not count).
    QStringList declaring(const QString& name) const
    {
        const QRegularExpression declaration(QStringLiteral("\\b(?:class|struct|namespace)\\s+%1\\b[^;{()]*\\{")
                                                 .arg(QRegularExpression::escape(name)));
        QStringList found;
        for (auto it = m_text.cbegin(); it != m_text.cend(); ++it) {
            if (it.value().contains(declaration))
                found.append(it.key());
        }
        return found;
    }

    static bool declaresIn(const QString& text, const QString& name)
    {
        return text.contains(QRegularExpression(
            QStringLiteral("\\b(?:class|struct|namespace)\\s+%1\\b[^;{()]*\\{").arg(QRegularExpression::escape(name))));
    }

    static bool hasWord(const QString& text, const QString& word)
    {
        return text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(word))));
    }

    static bool callsOrDefines(const QString& text, const QString& word)
    {
        return text.contains(QRegularExpression(QStringLiteral("\\b%1\\s*\\(").arg(QRegularExpression::escape(word))));
    }

    // A function of that name with its body: the parameters (which may hold a default "{}" or a
    // call) and then the body's brace, not a call's semicolon or the closing parenthesis of a
    // condition.
    static bool definesFunction(const QString& text, const QString& name)
    {
        return text.contains(QRegularExpression(
            QStringLiteral("(?<![\\w.>])%1\\s*\\((?:[^;{}()]|\\([^()]*\\)|\\{\\})*\\)\\s*(?:const\\s*)?(?:noexcept\\s*)?\\{")
                .arg(QRegularExpression::escape(name))));
    }

    // Whether any source uses the word, or defines a function of that name.
    bool anyHasWord(const QString& word) const
    {
        return std::any_of(m_text.cbegin(), m_text.cend(), [&](const QString& text) { return hasWord(text, word); });
    }
    bool anyDefinesFunction(const QString& name) const
    {
        return std::any_of(m_text.cbegin(), m_text.cend(), [&](const QString& text) { return definesFunction(text, name); });
    }

private:
    static QString withoutComments(QString text)
    {
        text.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"), QRegularExpression::DotMatchesEverythingOption));
        // A line comment, but not the "//" of an address inside a string.
        text.remove(QRegularExpression(QStringLiteral("(?<![:\"])//[^\\n]*")));
        return text;
    }

    QString m_root;
    QHash<QString, QString> m_text;
};

bool isForeign(const QString& name)
{
    // Qt's and the standard library's names are not ours to check.
    return name.startsWith(QLatin1String("Qt::")) || name.startsWith(QLatin1String("std::"))
        || QRegularExpression(QStringLiteral("^Q[A-Z]")).match(name).hasMatch();
}

bool isQualifiedName(const QString& token)
{
    static const QRegularExpression qualified(QStringLiteral("^[A-Z]\\w*(::\\w+)+$"));
    return qualified.match(token).hasMatch() && !isForeign(token);
}

// A class's name as the code writes it: two capitals at least ("LoadJob", not "Open").
bool isClassName(const QString& token)
{
    static const QRegularExpression camel(QStringLiteral("^[A-Z][a-z0-9]+[A-Z]\\w*$"));
    return camel.match(token).hasMatch() && !isForeign(token);
}

// A free function's (or a variable's) name as the code writes it: lower case first, a capital
// after ("readSceneThumbnail", not "offscreen"). Qt's own ("qWarning") are not ours.
bool isFunctionName(const QString& token)
{
    static const QRegularExpression camel(QStringLiteral("^[a-z][a-z0-9]*[A-Z]\\w*$"));
    static const QRegularExpression qt(QStringLiteral("^q[A-Z]"));
    return camel.match(token).hasMatch() && !qt.match(token).hasMatch();
}

bool isPath(const QString& token)
{
    static const QRegularExpression path(QStringLiteral("^[\\w.-]+(/[\\w.-]+)+/?$"));
    return path.match(token).hasMatch() && topFolders.contains(token.section(QLatin1Char('/'), 0, 0));
}

QStringList codeSpans(const QString& text)
{
    static const QRegularExpression span(QStringLiteral("`([^`\\n]+)`"));
    QStringList spans;
    for (auto it = span.globalMatch(text); it.hasNext();)
        spans.append(it.next().captured(1));
    return spans;
}

// What is wrong with one name of a page, or the empty text.
QString nameProblem(const Sources& sources, const QString& token)
{
    if (isPath(token))
        return sources.exists(token) ? QString() : QStringLiteral("no file %1").arg(token);
    if (isQualifiedName(token)) {
        const QStringList parts = token.split(QStringLiteral("::"));
        const QStringList files = sources.declaring(parts.first());
        if (files.isEmpty())
            return QStringLiteral("no class %1 for %2").arg(parts.first(), token);
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const bool found = std::any_of(files.cbegin(), files.cend(), [&](const QString& file) {
                return Sources::hasWord(sources.text(file), parts.at(i));
            });
            if (!found)
                return QStringLiteral("%1 has no %2 (%3)").arg(parts.first(), parts.at(i), files.join(QStringLiteral(", ")));
        }
        return QString();
    }
    // A file of free functions goes by its file's name.
    if (isClassName(token) && sources.declaring(token).isEmpty() && !sources.hasHeader(token))
        return QStringLiteral("no class %1").arg(token);
    if (isFunctionName(token) && !sources.anyHasWord(token))
        return QStringLiteral("no name %1").arg(token);
    return QString();
}

// The signals a header declares: the text from each "Q_SIGNALS:" to the next access section.
QString signalSections(const QString& header)
{
    static const QRegularExpression section(QStringLiteral("Q_SIGNALS:(.*?)(?=\\b(?:public|protected|private)\\b|$)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString signalText;
    for (auto it = section.globalMatch(header); it.hasNext();)
        signalText += it.next().captured(1);
    return signalText;
}

// What is wrong with one item of a walk-through: a step that names no file, or a function defined
// in none of the item's files. A member counts as defined in a file that writes it qualified
// before its parameters, or in the file that declares its class with the member in it (members
// written inside the class). A signal has no body to point to: it counts as defined in the source
// file that emits it when that file's own header declares it among its signals.
QStringList itemProblems(const Sources& sources, const QString& item, bool isStep)
{
    QStringList paths;
    QStringList names;
    QStringList functions;
    for (const QString& token : codeSpans(item)) {
        if (isPath(token))
            paths.append(token);
        else if (isQualifiedName(token))
            names.append(token);
        else if (isFunctionName(token))
            functions.append(token);
    }
    if (paths.isEmpty()) {
        if (isStep || !names.isEmpty() || !functions.isEmpty())
            return { QStringLiteral("names no file: %1").arg(item.simplified()) };
        return {};
    }
    QStringList problems;
    for (const QString& name : std::as_const(names)) {
        const QStringList parts = name.split(QStringLiteral("::"));
        const QRegularExpression qualified(QRegularExpression::escape(name) + QStringLiteral("\\s*\\("));
        const bool defined = std::any_of(paths.cbegin(), paths.cend(), [&](const QString& path) {
            const QString text = sources.text(path);
            if (text.contains(qualified)
                || (Sources::declaresIn(text, parts.at(parts.size() - 2)) && Sources::callsOrDefines(text, parts.last())))
                return true;
            if (!path.endsWith(QLatin1String(".cpp")))
                return false;
            const QString header = sources.text(path.chopped(4) + QStringLiteral(".h"));
            return Sources::declaresIn(header, parts.at(parts.size() - 2))
                && Sources::callsOrDefines(signalSections(header), parts.last()) && Sources::hasWord(text, parts.last());
        });
        if (!defined)
            problems.append(QStringLiteral("%1 is defined in none of %2").arg(name, paths.join(QStringLiteral(", "))));
    }
    // A free function is defined in one of the files; a name that no source defines as a function
    // (a variable, a setting) is at least used there.
    for (const QString& name : std::as_const(functions)) {
        const bool function = sources.anyDefinesFunction(name);
        const bool found = std::any_of(paths.cbegin(), paths.cend(), [&](const QString& path) {
            const QString text = sources.text(path);
            return function ? Sources::definesFunction(text, name) : Sources::hasWord(text, name);
        });
        if (!found)
            problems.append(QStringLiteral("%1 is %2 none of %3")
                                .arg(name, function ? QStringLiteral("defined in") : QStringLiteral("in"),
                                     paths.join(QStringLiteral(", "))));
    }
    return problems;
}

// The list items of a page, each with its continuation lines: a numbered step ("12. ") or a bullet
// ("- "), and whether it is a step. Items of nested lists and of fenced blocks are not walked.
QList<QPair<QString, bool>> listItems(const QString& page)
{
    static const QRegularExpression step(QStringLiteral("^\\d+\\. "));
    QList<QPair<QString, bool>> items;
    bool open = false;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        const bool isStep = step.match(line).hasMatch();
        if (isStep || line.startsWith(QLatin1String("- "))) {
            items.append({ line, isStep });
            open = true;
        } else if (open && line.startsWith(QLatin1Char(' ')) && !line.trimmed().isEmpty()) {
            items.last().first += QLatin1Char('\n') + line;
        } else {
            open = false;
        }
    }
    return items;
}

// Every problem of a page: its names, and for a walk-through the files of each of its items.
QStringList pageProblems(const Sources& sources, const QString& page, bool walkThrough)
{
    QStringList problems;
    QSet<QString> seen;
    for (const QString& token : codeSpans(page)) {
        if (seen.contains(token))
            continue;
        seen.insert(token);
        const QString problem = nameProblem(sources, token);
        if (!problem.isEmpty())
            problems.append(problem);
    }
    if (walkThrough) {
        for (const auto& [item, isStep] : listItems(page))
            problems.append(itemProblems(sources, item, isStep));
    }
    return problems;
}

QString readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

class TestDocNames : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Sources> sources;

private Q_SLOTS:
    void initTestCase()
    {
        sources = std::make_unique<Sources>(checkoutRoot());
        QVERIFY2(!sources->isEmpty(), qPrintable(QStringLiteral("no sources under ") + checkoutRoot()));
    }

    // The check itself: each kind of stale name in a small page is found, and a sound page passes.
    void findsStaleNames_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("problem");

        const QString step = QStringLiteral("Steps:\n\n1. **loader**: waits.\n   %1\n\nThe end.\n");
        QTest::newRow("sound step") << step.arg(QStringLiteral("`LoadJob::waitForReceiver` in `app/images/LoadJob.cpp`"))
                                    << QString();
        QTest::newRow("signal in its header") << step.arg(QStringLiteral("`LoadJob::finished` in `app/images/LoadJob.h`"))
                                              << QString();
        QTest::newRow("missing file") << QStringLiteral("See `app/images/NoSuchFile.cpp`.") << QStringLiteral("no file");
        QTest::newRow("unknown class") << QStringLiteral("`NoSuchLoader::load` runs it.") << QStringLiteral("no class");
        QTest::newRow("unknown member") << QStringLiteral("`LoadJob::waitForSender` waits.") << QStringLiteral("has no");
        QTest::newRow("unknown bare class") << QStringLiteral("The `NoSuchQueue` holds it.") << QStringLiteral("no class");
        QTest::newRow("signal where it is emitted")
            << step.arg(QStringLiteral("`BaseLoader::started` in `app/images/BaseLoader.cpp`")) << QString();
        QTest::newRow("signal of another class")
            << step.arg(QStringLiteral("`LoadJob::canceledCalled` in `app/images/BaseLoader.cpp`"))
            << QStringLiteral("defined in none");
        QTest::newRow("function in another file")
            << step.arg(QStringLiteral("`LoadJob::waitForReceiver` in `app/images/BaseLoader.cpp`"))
            << QStringLiteral("defined in none");
        QTest::newRow("function on the step's second line")
            << step.arg(QStringLiteral("`BaseLoader::startJob` in `app/images/BaseLoader.cpp`,\n   `LoadJob::waitForReceiver`"))
            << QStringLiteral("defined in none");
        QTest::newRow("step without a file") << step.arg(QStringLiteral("`LoadJob::waitForReceiver`"))
                                             << QStringLiteral("names no file");
        QTest::newRow("bullet without a file") << QStringLiteral("- **Cancelled**: `LoadJob::cancel` sets the flag.\n")
                                               << QStringLiteral("names no file");
        QTest::newRow("bullet of plain words") << QStringLiteral("- **GUI**: the main thread.\n") << QString();
        QTest::newRow("Qt's names pass") << QStringLiteral("`Qt::BlockingQueuedConnection`, `QThreadPool`") << QString();
        QTest::newRow("free function in its file")
            << step.arg(QStringLiteral("`readSceneThumbnail` in `app/storage/SceneThumbnail.cpp`")) << QString();
        QTest::newRow("free function in another file")
            << step.arg(QStringLiteral("`readSceneThumbnail` in `app/images/BaseLoader.cpp`"))
            << QStringLiteral("defined in none");
        QTest::newRow("free function called, not defined, in the file")
            << step.arg(QStringLiteral("`readSceneThumbnail` in `app/files/RecentFilesDelegate.cpp`"))
            << QStringLiteral("defined in none");
        QTest::newRow("unknown free function") << QStringLiteral("`readNoSuchThumbnail` reads it.") << QStringLiteral("no name");
        QTest::newRow("free function without a file") << QStringLiteral("- **Thumbnail**: `readSceneThumbnail` reads it.\n")
                                                      << QStringLiteral("names no file");
    }

    void findsStaleNames()
    {
        QFETCH(QString, page);
        QFETCH(QString, problem);
        const QStringList problems = pageProblems(*sources, page, true);
        if (problem.isEmpty()) {
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(problems.size(), 1);
            QVERIFY2(problems.first().contains(problem), qPrintable(problems.first()));
        }
    }

    // Every page under docs/ is a walk-through; the README is held to its names only.
    void pageNamesExist_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("walkThrough");
        QDirIterator it(checkoutRoot() + QStringLiteral("/docs"), { QStringLiteral("*.md") }, QDir::Files);
        while (it.hasNext()) {
            const QString page = QStringLiteral("docs/") + QFileInfo(it.next()).fileName();
            QTest::newRow(qPrintable(page)) << page << true;
        }
        QTest::newRow("README.md") << QStringLiteral("README.md") << false;
    }

    void pageNamesExist()
    {
        QFETCH(QString, page);
        QFETCH(bool, walkThrough);
        const QString text = readFile(checkoutRoot() + QLatin1Char('/') + page);
        QVERIFY2(!text.isEmpty(), qPrintable(QStringLiteral("cannot read ") + page));
        const QStringList problems = pageProblems(*sources, text, walkThrough);
        QVERIFY2(problems.isEmpty(), qPrintable(page + QStringLiteral(":\n") + problems.join(QLatin1Char('\n'))));
    }

    // A page nobody links to is a page nobody finds.
    void readmeLinksThePages()
    {
        const QString readme = readFile(checkoutRoot() + QStringLiteral("/README.md"));
        QDirIterator it(checkoutRoot() + QStringLiteral("/docs"), { QStringLiteral("*.md") }, QDir::Files);
        int pages = 0;
        while (it.hasNext()) {
            const QString name = QStringLiteral("docs/") + QFileInfo(it.next()).fileName();
            QVERIFY2(readme.contains(name), qPrintable(QStringLiteral("README.md does not link ") + name));
            ++pages;
        }
        QVERIFY(pages > 0);
    }
};

QTEST_GUILESS_MAIN(TestDocNames)
#include "tst_docnames.moc"
