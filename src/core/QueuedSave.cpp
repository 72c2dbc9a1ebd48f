/*
 * Remembers the last path and text with the ticket of their write, so that a new save can skip an
 * unchanged text and report a failure of the write before it.
 */
#include "core/QueuedSave.h"

#include <utility>

#include "core/Device.h"
#include "core/Installed.h"
#include "core/SaveWriter.h"

bool QueuedSave::settle(bool wait) {
    if (m_ticket == 0) return true;
    SaveWriter* writer = Installed<SaveWriter>::get();
    if (!writer || writer != m_writer) {
        // that writer is gone, and it finished its writes before it went
        m_ticket = 0;
        return true;
    }
    SaveWriter::State state = writer->state(m_ticket);
    if (state == SaveWriter::State::Queued) {
        // The outcome is still open; the ticket is kept so that a later call can learn it.
        if (!wait) return true;
        state = writer->wait(m_ticket) ? SaveWriter::State::Written : SaveWriter::State::Failed;
    }
    m_ticket = 0;
    if (state == SaveWriter::State::Written) return true;
    m_text.clear();
    return false;
}

bool QueuedSave::save(const std::string& path, std::string text) {
    // Must come before the comparison: a failed write clears m_text here, so the same text no
    // longer matches and is submitted again.
    const bool lastWritten = settle(false);
    if (lastWritten && !m_text.empty() && path == m_path && text == m_text) return true;
    m_path = path;
    if (SaveWriter* writer = Installed<SaveWriter>::get()) {
        m_text = text;
        m_writer = writer;
        m_ticket = writer->submit(path, std::move(text));
        return lastWritten;
    }
    Device* device = getDevice();
    if (!device || !device->writeDocumentFile(path, text)) {
        m_text.clear();
        return false;
    }
    m_text = std::move(text);
    return true;
}
