#include "platform/populate_memory.h"

#include <QtTest>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {
const std::size_t Page = std::size_t(::sysconf(_SC_PAGESIZE));

// How many of the mapping's pages have memory, as the system tells.
std::size_t residentPages(void* map, std::size_t bytes) {
    std::vector<unsigned char> pages((bytes + Page - 1) / Page);
    if (::mincore(map, bytes, pages.data()) != 0)
        return 0;
    std::size_t resident = 0;
    for (unsigned char page : pages)
        resident += page & 1;
    return resident;
}
} // namespace

class TestPopulateMemory : public QObject {
    Q_OBJECT
private slots:
    // A range that starts and ends inside a page brings in the pages it touches, and not one
    // byte of what they held changes.
    void bringsInEveryPageOfTheRangeUntouched() {
        const std::size_t bytes = 64 * Page;
        void* map =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        QVERIFY(map != MAP_FAILED);
        auto* bytesOf = static_cast<unsigned char*>(map);
        bytesOf[Page + 7] = 0x5a; // one page in already, with something in it
        QCOMPARE(residentPages(map, bytes), std::size_t(1));
        QVERIFY(Populate_For_Writing(bytesOf + Page + 100, 40 * Page));
        QCOMPARE(residentPages(bytesOf + Page, 41 * Page), std::size_t(41));
        QCOMPARE(residentPages(map, Page), std::size_t(0));
        QCOMPARE(residentPages(bytesOf + 42 * Page, 22 * Page), std::size_t(0));
        QCOMPARE(bytesOf[Page + 7], 0x5a);
        for (std::size_t at = 2 * Page; at < 42 * Page; at += 997)
            QCOMPARE(bytesOf[at], 0);
        QCOMPARE(::munmap(map, bytes), 0);
    }

    void refusesMemoryThatCannotBeWritten() {
        void* map = ::mmap(nullptr, Page, PROT_READ, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        QVERIFY(map != MAP_FAILED);
        QVERIFY(!Populate_For_Writing(map, Page));
        QCOMPARE(::munmap(map, Page), 0);
    }
};

QTEST_GUILESS_MAIN(TestPopulateMemory)
#include "test_populate_memory.moc"
