#pragma once
// A form editor as the set keeps it and as the calculations ask it which
// form it shows. The form is what `shown` answers; a link made without it
// shows nothing.
#include "FormCalcRegistry_U.h"

#include <functional>
#include <utility>

namespace zen::test {

class PreviewLink : public IFormPreview {
public:
    PreviewLink() = default;
    explicit PreviewLink(std::function<TQvrReport*()> shown) : m_shown(std::move(shown)) {}
    TQvrReport* QvrReport() const override { return m_shown ? m_shown() : nullptr; }

private:
    std::function<TQvrReport*()> m_shown;
};

} // namespace zen::test
