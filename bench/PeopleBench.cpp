// Loading the persons file of a game that many people have played: every
// person is checked against the others for a repeated name.
#include "base/json/JsonValue.h"
#include "base/json/JsonWriter.h"
#include "people/PersonList.h"
#include "people/PersonProfile.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace Korvo;

namespace {

// Holds a uniquely named temporary folder and removes it, with its contents, when the benchmark's
// scope ends.
class Scratch
{
public:
    Scratch()
    {
        const std::string pattern = (std::filesystem::temp_directory_path() / "korvo-bench-XXXXXX").string();
        // mkdtemp fills in the name in place and needs a writable copy.
        std::string name = pattern;
        if (::mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error("Unable to create a temporary directory from " + pattern + ": " +
                                     std::strerror(errno));
        }
        root = name;
    }
    ~Scratch()
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string path(const std::string& name) const { return root + "/" + name; }

private:
    std::string root;
};

// Writes count persons with distinct names, so no repeated name turns up in the check. The one
// playing, "Person 0", is in the list for any count above zero.
void writePersons(const std::string& path, std::int64_t count)
{
    Json::Value persons = Json::Value::makeArray();
    for (std::int64_t i = 0; i < count; ++i) {
        Person person("Person " + std::to_string(i));
        // Varies the figure between 0 and 999: person 1234 gets 234.
        person.shots = static_cast<Statistic>(i % 1000);
        persons.add(person.toJson());
    }
    Json::Value playing = Json::Value::makeArray();
    playing.add(Json::Value::makeString("Person 0"));
    Json::Value root = Json::Value::makeObject();
    root.set("persons", persons);
    root.set("playing", playing);
    Json::Writer(true).writeToFile(path, root);
}

void BM_LoadPersons(benchmark::State& state)
{
    const Scratch scratch;
    const std::string path = scratch.path("persons.json");
    writePersons(path, state.range(0));
    const PersonList::ProfileMap profiles;
    for (auto _ : state) {
        // A fresh list each time makes every load start from empty; its destruction is timed too.
        PersonList list;
        benchmark::DoNotOptimize(list.load(path, profiles, 15).playing.size());
        benchmark::DoNotOptimize(list.size());
    }
    // Counting persons as items makes the sizes comparable: a check whose cost grew with the
    // square of the count would show a falling rate from 1,000 to 100,000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_LoadPersons)
    ->ArgName("persons")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

} // namespace
