#pragma once

// Close and quit requests: the handler that asks runs on to its end; the program ends when the
// event loop gets control back.
class QuitRequest {
public:
    virtual ~QuitRequest() = default;
    // Marks the quit as pending and asks the event loop to end. Never fails; asking twice is
    // the same as asking once.
    virtual void post() = 0;
    virtual bool pending() const = 0;
};
