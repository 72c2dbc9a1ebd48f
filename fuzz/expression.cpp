// The boolean expression parser over arbitrary condition texts, with a resolver that answers
// every symbol with a piece of the input, so resolved operands are arbitrary too.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ExpressionParser.h"

namespace {
class EchoResolver : public SymbolResolver {
public:
    explicit EchoResolver(std::string text) : m_text(std::move(text)) {}
    std::string resolve(const std::string& symbol) override { return m_text.substr(0, symbol.size()); }

private:
    std::string m_text;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    EchoResolver resolver(text);
    ExpressionParser parser(&resolver);
    parser.evaluate(text);
    parser.evaluate(text);  // reuse after whatever the first text left behind
    return 0;
}
