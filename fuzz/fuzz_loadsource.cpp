// What a drop or paste hands over, through the load's reading of it: the input is a list of
// addresses (text/uri-list), offered alone or beside text, HTML and an encoded picture as the
// input's length picks. What must hold: the list's entries are counted as its lines that are
// neither empty nor comments; a list of more than the most entries a load takes gives only its
// count; and a list within it gives no more addresses than it has entries.
//
// Seeds of lists as file managers and browsers write them: BRIMLOW_FUZZ_WRITE_SEEDS=corpus
// ./fuzz_loadsource, then ./fuzz_loadsource corpus -max_len=200000 -timeout=10

#include "helper_FuzzSupport.h"

#include "images/LoadSource.h"

#include <QMimeData>

#include <cstdlib>

namespace {

QList<QByteArray> seeds()
{
    QByteArray many;
    for (int i = 0; i <= LoadSource::maxEntries; ++i)
        many += "x\n";
    return {
        "file:///home/u/Bilder/a.png\r\nfile:///home/u/b%20c.jpg\r\n",
        "# comment\nhttps://example.org/x.png\n\n   \nfile:///tmp/\xC3\xBC.png",
        "\r\n\r\n#\n  file:///a  \n\tfile:///b\t\n",
        many,
    };
}

// The entries counted another way: the lines split apart, each trimmed of white space.
qsizetype entriesOf(const QByteArray& list)
{
    qsizetype count = 0;
    for (const QByteArray& line : list.split('\n')) {
        const QByteArray entry = line.trimmed();
        if (!entry.isEmpty() && entry.at(0) != '#')
            ++count;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    startFuzzTarget(argc, argv, seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray list(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype entries = LoadSource::countUriListEntries(list);
    if (entries != entriesOf(list))
        std::abort();

    QMimeData mime;
    mime.setData(QStringLiteral("text/uri-list"), list);
    if (size % 2)
        mime.setData(QStringLiteral("text/plain"), list);
    if (size % 3 == 0)
        mime.setHtml(QString::fromUtf8(list));
    if (size % 5 == 0)
        mime.setData(QStringLiteral("image/png"), list.left(64));
    const LoadSource source = LoadSource::fromMimeData(mime);
    if (entries > LoadSource::maxEntries) {
        if (source.refusedEntries != entries || !source.urls.isEmpty() || !source.data.isEmpty()
            || !source.html.isNull() || !source.text.isNull() || source.isEmpty())
            std::abort();
    } else if (source.refusedEntries != 0 || source.urls.size() > entries) {
        std::abort();
    }
    return 0;
}
