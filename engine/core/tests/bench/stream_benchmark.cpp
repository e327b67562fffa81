// Saves and loads a project with large embedded data through the streams and
// compares their throughput with plain reads and writes of the same bytes in the
// same run. Not a test: it prints its figures and succeeds unless a stream
// fails or the saved project is not of the size asked for (a save writes only
// what the slides link, so a project whose data nothing links would measure
// nothing).
//
// A load must put its bytes into memory that it allocates. Blocks of about half a
// megabyte and more come fresh from the system, and touching fresh pages costs
// more than copying into them (much more under Wine); smaller blocks are reused
// by the heap from the previous round. So loads are compared with plain reads
// into new memory and into reused memory alike.
//
//   stream_benchmark [megabytes=50] [kilobytes per record=1024] [rounds=5]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <span>

#include "../TestRecords.h"
#include "../TestSupport.h"
#include "core/ProjectFile.h"
#include "core/QN_IOF_ArchiveStream.h"
#include "core/QN_IOF_BufferStream.h"
#include "mfc/Archive.h"
#include "mfc/File.h"

namespace {

double Seconds() {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / static_cast<double>(frequency);
}

// The best of rounds runs of work, in seconds; after runs untimed after each.
double Best(int rounds, const std::function<void()>& work, const std::function<void()>& after = [] {}) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    const double start = Seconds();
    work();
    best = std::min(best, Seconds() - start);
    after();
  }
  return best;
}

void ReadProjectInto(QN_IOF_Virtual& stream, TestProject& project) {
  project.resources = ReadProject(stream, [&](QN_IOF_Virtual& in, int version) {
    SlideShowRecord<TestSlide>::ReadFields(in, project.root, version);
  });
}

// Prints a throughput and, for each baseline given (seconds > 0), how it
// compares: above 1 is faster than the baseline.
void Report(const char* what, double seconds, std::size_t bytes, double baseline = 0, double reusedBaseline = 0) {
  const double mib = static_cast<double>(bytes) / (1024.0 * 1024.0);
  std::printf("  %-30s %8.1f MiB/s %7.1f ms", what, mib / seconds, seconds * 1000.0);
  if (baseline > 0) std::printf("  %5.2f x plain", baseline / seconds);
  if (reusedBaseline > 0) std::printf("  %5.2f x plain into reused memory", reusedBaseline / seconds);
  std::printf("\n");
}

// Whether a saved project of `saved` bytes carries the `asked` bytes of data
// and little else: keys, names and record headers stay under one percent.
bool HoldsAskedSize(std::size_t saved, std::size_t asked) { return saved >= asked && saved - asked <= asked / 100; }

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 50;
  const std::size_t recordKilobytes = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1024;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;

  const std::size_t recordBytes = recordKilobytes << 10;
  if (megabytes == 0 || recordBytes == 0 || rounds < 1) {
    std::fprintf(stderr, "usage: stream_benchmark [megabytes=50] [kilobytes per record=1024] [rounds=5]\n");
    return 2;
  }
  // Whole records: the data asked for rounded up to the next record.
  const std::size_t asked = (((megabytes << 20) + recordBytes - 1) / recordBytes) * recordBytes;
  const TestProject project = MakeBulkProject(asked, recordBytes);
  TempFile streamFile, plainFile;

  // Saving.
  const double archiveSave = Best(rounds, [&] {
    CFile file(streamFile.Path().c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive archive(&file, CArchive::store);
    QN_IOF_RW<CArchive> stream(&archive);
    WriteProject(stream, project.root, *project.resources);
    archive.Close();
    file.Close();
  });
  const Bytes bytes = ReadFileBytes(streamFile.Path());
  if (!HoldsAskedSize(bytes.size(), asked)) {
    std::fprintf(stderr, "the saved project is %zu bytes, not the %zu bytes of data asked for\n", bytes.size(),
                 asked);
    return 1;
  }
  const double plainWrite = Best(rounds, [&] {
    std::FILE* file = _wfopen(plainFile.Path().c_str(), L"wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  });

  // Loading. Each loaded project is dropped after the clock stops. A load has to
  // put its bytes into memory it has just allocated, so the plain baselines do
  // the same ("new memory"); the "reused memory" figures show the cost of the
  // copy alone, without the first touch of fresh pages.
  TestProject loaded;
  const auto drop = [&] { loaded = TestProject{}; };
  const auto plainReadInto = [&](std::byte* target) {
    std::FILE* file = _wfopen(plainFile.Path().c_str(), L"rb");
    if (std::fread(target, 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
  };
  // Like a loaded project, a plain result lives on until the clock has stopped.
  std::unique_ptr<std::byte[]> plainResult;
  const auto dropPlain = [&] { plainResult.reset(); };
  const double plainRead = Best(
      rounds,
      [&] {
        plainResult = std::make_unique_for_overwrite<std::byte[]>(bytes.size());
        plainReadInto(plainResult.get());
      },
      dropPlain);
  Bytes reused(bytes.size());
  const double plainReadReused = Best(rounds, [&] { plainReadInto(reused.data()); });
  const double archiveLoad = Best(
      rounds,
      [&] {
        CFile file(streamFile.Path().c_str(), CFile::modeRead | CFile::shareDenyWrite);
        CArchive archive(&file, CArchive::load);
        QN_IOF_RW<CArchive> stream(&archive);
        ReadProjectInto(stream, loaded);
      },
      drop);
  const double fileBufferLoad = Best(
      rounds,
      [&] {
        ResourceBuffer buffer = ResourceBuffer::OpenFile(streamFile.Path());
        QN_IOF_R<ResourceBuffer> stream(&buffer);
        ReadProjectInto(stream, loaded);
      },
      drop);
  const double memoryBufferLoad = Best(
      rounds,
      [&] {
        ResourceBuffer buffer{std::span(bytes)};
        QN_IOF_R<ResourceBuffer> stream(&buffer);
        ReadProjectInto(stream, loaded);
      },
      drop);
  const double plainCopy = Best(
      rounds,
      [&] {
        plainResult = std::make_unique_for_overwrite<std::byte[]>(bytes.size());
        std::memcpy(plainResult.get(), bytes.data(), bytes.size());
      },
      dropPlain);
  const double plainCopyReused = Best(rounds, [&] { std::memcpy(reused.data(), bytes.data(), bytes.size()); });

  std::printf("project of %.1f MiB (%zu KiB per record), best of %d rounds\n",
              static_cast<double>(bytes.size()) / (1024.0 * 1024.0), recordKilobytes, rounds);
  std::printf("saving\n");
  Report("plain fwrite", plainWrite, bytes.size());
  Report("archive stream", archiveSave, bytes.size(), plainWrite);
  std::printf("loading\n");
  Report("plain fread, new memory", plainRead, bytes.size());
  Report("plain fread, reused memory", plainReadReused, bytes.size());
  Report("archive stream (file)", archiveLoad, bytes.size(), plainRead, plainReadReused);
  Report("buffer stream (file)", fileBufferLoad, bytes.size(), plainRead, plainReadReused);
  Report("plain memcpy, new memory", plainCopy, bytes.size());
  Report("plain memcpy, reused memory", plainCopyReused, bytes.size());
  Report("buffer stream (memory block)", memoryBufferLoad, bytes.size(), plainCopy, plainCopyReused);
  return 0;
}
