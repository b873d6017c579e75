#include "study/progress_writer.h"

#include <memory>
#include <utility>

TProgressWriter::TProgressWriter(TWrite write, TWritten written, TThread thread,
                                 std::chrono::milliseconds settle)
    : write_(std::move(write)), written_(std::move(written)), threadKind_(thread), settle_(settle) {}

TProgressWriter::~TProgressWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void TProgressWriter::Post(std::string contents) {
    PostMade([made = std::make_shared<std::string>(std::move(contents))] {
        return std::move(*made);
    });
}

void TProgressWriter::PostMade(TMake make) {
    if (threadKind_ == TThread::Caller) {
        lastOk_ = write_(make());
        if (written_) written_(lastOk_);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        waiting_ = std::move(make);
        if (!thread_.joinable()) thread_ = std::thread(&TProgressWriter::Run, this);
    }
    changed_.notify_all();
}

bool TProgressWriter::Flush() {
    std::unique_lock lock(mutex_);
    ++hurrying_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !waiting_ && !busy_; });
    --hurrying_;
    return lastOk_;
}

void TProgressWriter::Discard() {
    std::unique_lock lock(mutex_);
    waiting_.reset();
    changed_.wait(lock, [this] { return !busy_; });
}

void TProgressWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return waiting_ || stopping_; });
        // Stopping still writes what waits: the close's contents come last.
        if (!waiting_) return;
        if (threadKind_ == TThread::Settled)
            changed_.wait_for(lock, settle_, [this] { return stopping_ || hurrying_ > 0; });
        if (!waiting_) continue;  // discarded meanwhile
        const TMake make = std::move(*waiting_);
        waiting_.reset();
        busy_ = true;
        lock.unlock();
        const bool ok = write_(make());
        if (written_) written_(ok);
        lock.lock();
        busy_ = false;
        lastOk_ = ok;
        changed_.notify_all();
    }
}
