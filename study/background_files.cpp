#include "study/background_files.h"

#include <utility>

#include "study/kept_write.h"

TBackgroundFiles::TBackgroundFiles(TReplace replace, TWritten written,
                                   TProgressWriter::TThread thread)
    : replace_(std::move(replace)), written_(std::move(written)), thread_(thread) {}

TBackgroundFiles::~TBackgroundFiles() = default;

bool TBackgroundFiles::Post(const std::string& path, std::string_view contents) {
    WriterFor(path).Post(std::string(contents));
    return true;
}

bool TBackgroundFiles::PostMade(const std::string& path, TProgressWriter::TMake make) {
    WriterFor(path).PostMade(std::move(make));
    return true;
}

void TBackgroundFiles::Discard(const std::string& path) {
    const auto writer = writers_.find(path);
    if (writer != writers_.end()) writer->second->Discard();
}

void TBackgroundFiles::DiscardAll() {
    for (auto& [path, writer] : writers_) writer->Discard();
}

bool TBackgroundFiles::Flush() {
    bool ok = true;
    for (auto& [path, writer] : writers_) ok = writer->Flush() && ok;
    return ok;
}

TProgressWriter& TBackgroundFiles::WriterFor(const std::string& path) {
    std::unique_ptr<TProgressWriter>& writer = writers_[path];
    if (!writer) {
        writer = std::make_unique<TProgressWriter>(
            KeptFileWrite(path, replace_),
            [this, path](bool ok) {
                if (written_) written_(path, ok);
            },
            thread_);
    }
    return *writer;
}
