#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// Writes the contents of one file away from the caller, so that a slow disk
// (each write syncs the file and its folder) never holds up an answer. Only
// the newest contents matter: contents not yet begun when newer ones come are
// dropped. So a crash loses at most the write under way and the one waiting,
// and the file itself is only ever replaced whole (the write's own promise).
class TProgressWriter {
  public:
    // Replaces the file's contents at once; false when it can't.
    using TWrite = std::function<bool(std::string_view contents)>;
    // Told the result of every write, on the thread that wrote.
    using TWritten = std::function<void(bool ok)>;
    // Own: a thread of its own, started with the first contents. Settled: the
    // same, but a write waits until its first contents are kSettle old, so
    // the formatting and the disk work of an answer come after its picture is
    // on screen, and a run of quick answers is written once (what the window
    // uses; a close or Flush does not wait). Caller: each write runs at once
    // inside Post, for tests that want every step in turn.
    enum class TThread { Own, Settled, Caller };
    static constexpr std::chrono::milliseconds kSettle{100};

    TProgressWriter(TWrite write, TWritten written, TThread thread,
                    std::chrono::milliseconds settle = kSettle);
    // Writes what is still waiting, then ends the thread.
    ~TProgressWriter();
    TProgressWriter(const TProgressWriter&) = delete;
    TProgressWriter& operator=(const TProgressWriter&) = delete;

    // Hands over the newest contents; never waits for the disk.
    void Post(std::string contents);
    // The same, with contents made on the writer's thread (by the caller's
    // thread when `Caller`), so a long file is never formatted between a key
    // press and the next picture. `make` owns what it formats.
    using TMake = std::function<std::string()>;
    void PostMade(TMake make);
    // Waits until everything handed over is written (or failed); true when
    // the last write succeeded or there was none.
    bool Flush();
    // Drops what waits and waits for a write under way, so that nothing
    // written from now on comes from before.
    void Discard();

  private:
    void Run();

    TWrite write_;
    TWritten written_;
    TThread threadKind_;
    std::chrono::milliseconds settle_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<TMake> waiting_;
    bool busy_ = false;
    bool stopping_ = false;
    int hurrying_ = 0;  // Flush calls under way
    bool lastOk_ = true;
    std::thread thread_;
};
