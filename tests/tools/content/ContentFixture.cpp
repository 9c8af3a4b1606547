/*
 * Gives a test its own input tree and runs the compiler on it in process, handing back either the
 * report or the error text.
 */
#include "ContentFixture.h"

#include <fstream>

namespace content_test {

void ContentTest::SetUp()
{
    std::filesystem::create_directories(_data);
}

void ContentTest::write(const std::string& path, const std::string& text)
{
    auto p = _data / path;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out before
    // a compile reads it.
    std::ofstream(p) << text;
}

content::CompileOptions ContentTest::options() const
{
    content::CompileOptions o;
    o.data = _data, o.out = _out, o.generated = _generated, o.cache = _cache;
    o.materials = KIDORA_MATERIALS;
    return o;
}

content::CompileReport ContentTest::compile(bool bindingsOnly)
{
    auto o = options();
    o.bindingsOnly = bindingsOnly;
    return content::Compiler(o).run();
}

std::string ContentTest::compileError()
{
    try {
        compile();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

}  // namespace content_test
