#include "console/Console.h"

#include "base/Format.h"

namespace Korvo {

std::unique_ptr<Console::Variable> Console::Variable::from(int& value)
{
    return std::make_unique<IntVariable>(value);
}

std::unique_ptr<Console::Variable> Console::Variable::from(float& value)
{
    return std::make_unique<FloatVariable>(value);
}

std::unique_ptr<Console::Variable> Console::Variable::from(bool& value)
{
    return std::make_unique<BoolVariable>(value);
}

void Console::IntVariable::setValue(const std::string& text)
{
    value = std::stoi(text);
}

std::string Console::IntVariable::getValue() const
{
    return std::to_string(value);
}

void Console::FloatVariable::setValue(const std::string& text)
{
    value = std::stof(text);
}

std::string Console::FloatVariable::getValue() const
{
    return std::to_string(value);
}

void Console::BoolVariable::setValue(const std::string& text)
{
    value = text == "true";
}

std::string Console::BoolVariable::getValue() const
{
    return value ? "true" : "false";
}

void Console::VarRecord::printInfo(Console& console) const
{
    console.print((flags & READ_ONLY) ? "r" : "-");
    console.print((flags & ARCHIVE) ? "a" : "-");
    console.print(Format(" {0} \"{1}\" with value {2}\n")
                  << value->getTypeName() << name << value->getValue());
}

void Console::varCmd(VarRecord& record, const Arguments& args)
{
    if (args.length() >= 3) {
        print("CONSTR0041|Variables : Usage variable_name [new_value]\n");
    } else if (args.length() == 1) {
        record.printInfo(*this);
    } else if (record.flags & READ_ONLY) {
        print(Format("Variable \"{0}\" is read-only\n") << record.name);
    } else {
        record.value->setValue(args.get(1));
    }
}

} // namespace Korvo
