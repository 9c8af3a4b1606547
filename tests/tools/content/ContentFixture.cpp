#include "ContentFixture.h"

#include <fstream>
#include <random>

namespace content_test {

void ContentTest::SetUp()
{
    auto name = std::string("kidora-content-test-") + std::to_string(std::random_device{}());
    _root = std::filesystem::temp_directory_path() / name;
    _data = _root / "data";
    _out = _root / "out";
    _generated = _root / "generated";
    _cache = _root / "cache";
    std::filesystem::create_directories(_data);
}

void ContentTest::TearDown()
{
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
}

void ContentTest::write(const std::string& path, const std::string& text)
{
    auto p = _data / path;
    std::filesystem::create_directories(p.parent_path());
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
