/*
 * Pins the contents and order of two global tables, one mapping Qt message types to letters, the
 * other listing a gizmo's edge codes clockwise from the top-left corner.
 */
#include "tools/GizmoHandleEdges.h"
#include "tools/LogLevelLetters.h"

#include <QtTest>

class TestToolsStaticObjects : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void logLevelLetters();
    void gizmoHandleEdges();
};

void TestToolsStaticObjects::logLevelLetters()
{
    // The leading colons reach the global table; inside this class the plain name means the test
    // method.
    QCOMPARE(::logLevelLetters.size(), 5);
    QCOMPARE(::logLevelLetters.value(QtDebugMsg), QStringLiteral("d"));
    QCOMPARE(::logLevelLetters.value(QtInfoMsg), QStringLiteral("i"));
    QCOMPARE(::logLevelLetters.value(QtWarningMsg), QStringLiteral("w"));
    QCOMPARE(::logLevelLetters.value(QtCriticalMsg), QStringLiteral("c"));
    QCOMPARE(::logLevelLetters.value(QtFatalMsg), QStringLiteral("c"));
}

void TestToolsStaticObjects::gizmoHandleEdges()
{
    enum { Top = 1, Right = 2, Bottom = 4, Left = 8 };
    QCOMPARE(::gizmoHandleEdges, (QList<int>{Top | Left, Top, Top | Right, Right, Bottom | Right, Bottom, Bottom | Left, Left}));
    for (int i = 0; i < 8; ++i) {
        const int code = ::gizmoHandleEdges[i];
        const int opposite = ::gizmoHandleEdges[(i + 4) % 8];
        // Four steps round the ring lead to the opposite handle: index 0 holds 9, index 4 holds 6,
        // and they share no bit.
        QCOMPARE(code & opposite, 0);
        // Corners at even indices carry two sides, side midpoints one.
        QCOMPARE(qPopulationCount(quint32(code)), i % 2 == 0 ? 2u : 1u);
    }
}

QTEST_GUILESS_MAIN(TestToolsStaticObjects)
#include "tst_toolsstaticobjects.moc"
