// crashlocals: the reader of parameters and locals for crash reports.
//
// Started by the crash filter (LocalsProtocol.h tells how), it reads the
// crashed process's debug information (DWARF, through libdw) and memory and
// answers each frame with one line per parameter and local: "Parameter " or
// "Local ", the quoted name, the type's name where it has one and the value;
// a structure prints one line per member below it instead of a value.
// Values print by their size: 1, 2 and 4 bytes in hexadecimal, 4-byte floats
// with %f, 8 bytes in hexadecimal or, for a double, with %lf; other sizes
// print no value.  Symbols held in registers or optimised away are left out;
// a symbol whose memory cannot be read prints "punting on symbol NAME".

#include "LocalsProtocol.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <dwarf.h>
#include <elfutils/libdw.h>
#include <elfutils/libdwfl.h>
#include <unistd.h>

using namespace crashguard_detail;

namespace {

// One symbol's text is cut at this length.
constexpr size_t kMaxSymbolText = 2048;
// Members printed of one structure.
constexpr size_t kMaxMembers = 1025;
// Nesting of structures within structures.
constexpr int kMaxNesting = 16;

struct ReadFailed
{
};

enum class BasicType { None, Char, Float, Other };

// The crashed process's memory, through its /proc/self/mem.
void readMemory(uint64_t address, void *buffer, size_t length)
{
    if (address > static_cast<uint64_t>(INT64_MAX) - length)
        throw ReadFailed();
    const ssize_t n = pread(kLocalsMemoryFd, buffer, length, static_cast<off_t>(address));
    if (n != static_cast<ssize_t>(length))
        throw ReadFailed();
}

bool typeOf(Dwarf_Die *die, Dwarf_Die *type)
{
    Dwarf_Attribute attr;
    return dwarf_attr_integrate(die, DW_AT_type, &attr) && dwarf_formref_die(&attr, type);
}

const char *nameOf(Dwarf_Die *die)
{
    Dwarf_Attribute attr;
    return dwarf_attr_integrate(die, DW_AT_name, &attr) ? dwarf_formstring(&attr) : nullptr;
}

bool isQualifier(int tag)
{
    return tag == DW_TAG_const_type || tag == DW_TAG_volatile_type
        || tag == DW_TAG_restrict_type || tag == DW_TAG_atomic_type;
}

// The name a type is declared by: its own, or that of the type a qualifier
// applies to (a typedef keeps its own name).
const char *typeName(Dwarf_Die type)
{
    for (int depth = 0; depth < 8; ++depth) {
        if (const char *name = nameOf(&type))
            return name;
        Dwarf_Die next;
        if (!isQualifier(dwarf_tag(&type)) || !typeOf(&type, &next))
            return nullptr;
        type = next;
    }
    return nullptr;
}

bool peel(Dwarf_Die type, Dwarf_Die *result)
{
    return dwarf_peel_type(&type, result) == 0;
}

BasicType encodingType(Dwarf_Die *base)
{
    Dwarf_Attribute attr;
    Dwarf_Word encoding = 0;
    if (!dwarf_attr(base, DW_AT_encoding, &attr) || dwarf_formudata(&attr, &encoding) != 0)
        return BasicType::Other;
    switch (encoding) {
    case DW_ATE_float: return BasicType::Float;
    case DW_ATE_signed_char:
    case DW_ATE_unsigned_char: return BasicType::Char;
    default: return BasicType::Other;
    }
}

// The type's base type; failing that, the base type of the type it refers to
// (what a pointer points at, an array's element, an enumeration's type).
BasicType basicType(Dwarf_Die type)
{
    Dwarf_Die peeled;
    if (!peel(type, &peeled))
        return BasicType::None;
    if (dwarf_tag(&peeled) == DW_TAG_base_type)
        return encodingType(&peeled);
    Dwarf_Die target, peeledTarget;
    if (typeOf(&peeled, &target) && peel(target, &peeledTarget)
        && dwarf_tag(&peeledTarget) == DW_TAG_base_type)
        return encodingType(&peeledTarget);
    return BasicType::None;
}

// The size of a type in bytes; 0 when it has none.
Dwarf_Word typeSize(Dwarf_Die type)
{
    Dwarf_Die peeled;
    if (!peel(type, &peeled))
        return 0;
    Dwarf_Word size = 0;
    if (dwarf_aggregate_size(&peeled, &size) == 0)
        return size;
    switch (dwarf_tag(&peeled)) {
    case DW_TAG_pointer_type:
    case DW_TAG_reference_type:
    case DW_TAG_rvalue_reference_type:
        return sizeof(void *);
    default:
        return 0;
    }
}

std::string format(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char *fmt, ...)
{
    char buf[128];
    va_list ap;
    va_start(ap, fmt);
    const int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return n > 0 ? std::string(buf, std::min(static_cast<size_t>(n), sizeof buf - 1)) : std::string();
}

std::string valueText(BasicType base, Dwarf_Word length, uint64_t address)
{
    switch (length) {
    case 1: {
        uint8_t v;
        readMemory(address, &v, sizeof v);
        return format(" = %X", static_cast<unsigned>(v));
    }
    case 2: {
        uint16_t v;
        readMemory(address, &v, sizeof v);
        return format(" = %X", static_cast<unsigned>(v));
    }
    case 4: {
        if (base == BasicType::Float) {
            float f;
            readMemory(address, &f, sizeof f);
            return format(" = %f", static_cast<double>(f));
        }
        uint32_t v;
        readMemory(address, &v, sizeof v);
        return format(" = %X", static_cast<unsigned>(v));
    }
    case 8: {
        if (base == BasicType::Float) {
            double d;
            readMemory(address, &d, sizeof d);
            return format(" = %lf", d);
        }
        uint64_t v;
        readMemory(address, &v, sizeof v);
        return format(" = %" PRIX64, v);
    }
    default:
        return std::string();
    }
}

struct Member
{
    const char *label = nullptr;
    Dwarf_Die type{};
    uint64_t offset = 0;
    unsigned bitSize = 0;       // a bit field: its width and the bits before it
    unsigned bitShift = 0;
};

bool udata(Dwarf_Die *die, unsigned name, Dwarf_Word *value)
{
    Dwarf_Attribute attr;
    return dwarf_attr(die, name, &attr) && dwarf_formudata(&attr, value) == 0;
}

// The data members and base classes of a structure, class or union.
std::vector<Member> membersOf(Dwarf_Die type)
{
    std::vector<Member> members;
    Dwarf_Die peeled;
    if (!peel(type, &peeled))
        return members;
    const int tag = dwarf_tag(&peeled);
    if (tag != DW_TAG_structure_type && tag != DW_TAG_class_type && tag != DW_TAG_union_type)
        return members;
    Dwarf_Die child;
    if (dwarf_child(&peeled, &child) != 0)
        return members;
    do {
        const int childTag = dwarf_tag(&child);
        if (childTag != DW_TAG_member && childTag != DW_TAG_inheritance)
            continue;
        if (dwarf_hasattr(&child, DW_AT_declaration))
            continue;       // a static member
        Member m;
        if (!typeOf(&child, &m.type))
            continue;
        m.label = childTag == DW_TAG_inheritance ? typeName(m.type) : nameOf(&child);
        Dwarf_Word offset = 0;
        Dwarf_Word bits = 0;
        if (udata(&child, DW_AT_bit_size, &bits)) {
            Dwarf_Word bitOffset = 0;
            if (!udata(&child, DW_AT_data_bit_offset, &bitOffset) || bits == 0 || bits > 56)
                continue;
            m.offset = bitOffset / 8;
            m.bitShift = static_cast<unsigned>(bitOffset % 8);
            m.bitSize = static_cast<unsigned>(bits);
        } else if (udata(&child, DW_AT_data_member_location, &offset)) {
            m.offset = offset;
        } else if (dwarf_hasattr(&child, DW_AT_data_member_location)) {
            continue;       // placed by an expression (a virtual base)
        }
        members.push_back(m);
    } while (members.size() < kMaxMembers && dwarf_siblingof(&child, &child) == 0);
    return members;
}

std::string bitFieldText(const Member &m, uint64_t address)
{
    uint64_t word = 0;
    readMemory(address, &word, (m.bitShift + m.bitSize + 7) / 8);
    const uint64_t value = (word >> m.bitShift) & ((uint64_t(1) << m.bitSize) - 1);
    return format(" = %" PRIX64, value);
}

// Appends the type's name (or the member's label) and, for a structure, one
// line per member; hadChildren tells whether it had members.
void dumpType(std::string &text, Dwarf_Die type, const char *label, int level, uint64_t address,
              bool &hadChildren)
{
    hadChildren = false;
    if (const char *name = label ? label : typeName(type))
        text += std::string(" ") + name;
    if (level >= kMaxNesting)
        return;
    const std::vector<Member> members = membersOf(type);
    if (members.empty())
        return;
    text += "\n";
    for (const Member &m : members) {
        text.append(static_cast<size_t>(level) + 2, '\t');
        bool memberHadChildren = false;
        dumpType(text, m.type, m.label ? m.label : "?", level + 1, address + m.offset,
                 memberHadChildren);
        // A member with members of its own ends with theirs.
        if (!memberHadChildren) {
            text += m.bitSize ? bitFieldText(m, address + m.offset)
                              : valueText(basicType(m.type), typeSize(m.type), address + m.offset);
            text += "\n";
        }
        if (text.size() > kMaxSymbolText)
            break;
    }
    hadChildren = true;
}

struct Frame
{
    LocalsRequest request;
    Dwarf_Addr bias = 0;
    bool haveFrameBase = false;
    uint64_t frameBase = 0;
};

enum class Place { Memory, Value, Elsewhere };

// Evaluates a location expression.  Memory: result is the symbol's address.
// Value (only with registerValues, for the frame base): result is the value.
// Elsewhere: in a register, computed or not known here.
Place evaluate(const Frame &frame, const Dwarf_Op *ops, size_t count, bool registerValues,
               uint64_t &result)
{
    uint64_t stack[64];
    size_t depth = 0;
    const LocalsRequest &r = frame.request;
    auto reg = [&r](uint64_t number, uint64_t &value) {
        if (number >= kLocalsRegisters || !(r.valid & (1u << number)))
            return false;
        value = r.regs[number];
        return true;
    };
    auto push = [&](uint64_t v) {
        if (depth >= sizeof stack / sizeof stack[0])
            return false;
        stack[depth++] = v;
        return true;
    };
    for (size_t i = 0; i < count; ++i) {
        const Dwarf_Op &op = ops[i];
        const uint8_t atom = op.atom;
        uint64_t value = 0;
        if (atom >= DW_OP_lit0 && atom <= DW_OP_lit31) {
            if (!push(atom - DW_OP_lit0))
                return Place::Elsewhere;
            continue;
        }
        if ((atom >= DW_OP_reg0 && atom <= DW_OP_reg31) || atom == DW_OP_regx) {
            const uint64_t number = atom == DW_OP_regx ? op.number : uint64_t(atom - DW_OP_reg0);
            if (!registerValues || count != 1 || !reg(number, value))
                return Place::Elsewhere;
            result = value;
            return Place::Value;
        }
        if ((atom >= DW_OP_breg0 && atom <= DW_OP_breg31) || atom == DW_OP_bregx) {
            const uint64_t number = atom == DW_OP_bregx ? op.number : uint64_t(atom - DW_OP_breg0);
            const uint64_t offset = atom == DW_OP_bregx ? op.number2 : op.number;
            if (!reg(number, value) || !push(value + offset))
                return Place::Elsewhere;
            continue;
        }
        switch (atom) {
        case DW_OP_addr:
            if (!push(op.number + frame.bias))
                return Place::Elsewhere;
            break;
        case DW_OP_fbreg:
            if (!frame.haveFrameBase || !push(frame.frameBase + op.number))
                return Place::Elsewhere;
            break;
        case DW_OP_call_frame_cfa:
            if (!r.cfa || !push(r.cfa))
                return Place::Elsewhere;
            break;
        case DW_OP_const1u: case DW_OP_const1s: case DW_OP_const2u: case DW_OP_const2s:
        case DW_OP_const4u: case DW_OP_const4s: case DW_OP_const8u: case DW_OP_const8s:
        case DW_OP_constu: case DW_OP_consts:
            if (!push(op.number))
                return Place::Elsewhere;
            break;
        case DW_OP_plus_uconst:
            if (depth == 0)
                return Place::Elsewhere;
            stack[depth - 1] += op.number;
            break;
        case DW_OP_plus:
        case DW_OP_minus:
            if (depth < 2)
                return Place::Elsewhere;
            --depth;
            stack[depth - 1] = atom == DW_OP_plus ? stack[depth - 1] + stack[depth]
                                                  : stack[depth - 1] - stack[depth];
            break;
        case DW_OP_dup:
            if (depth == 0 || !push(stack[depth - 1]))
                return Place::Elsewhere;
            break;
        case DW_OP_deref:
            if (depth == 0)
                return Place::Elsewhere;
            try {
                readMemory(stack[depth - 1], &value, sizeof value);
            } catch (const ReadFailed &) {
                return Place::Elsewhere;
            }
            stack[depth - 1] = value;
            break;
        case DW_OP_stack_value:
            if (depth == 0 || !registerValues)
                return Place::Elsewhere;
            result = stack[depth - 1];
            return Place::Value;
        default:
            // Pieces, implicit and entry values, thread-local storage: not
            // a place in memory that this reader can name.
            return Place::Elsewhere;
        }
    }
    if (depth == 0)
        return Place::Elsewhere;
    result = stack[depth - 1];
    return registerValues ? Place::Value : Place::Memory;
}

bool location(const Frame &frame, Dwarf_Die *die, unsigned name, bool registerValues,
              uint64_t &result)
{
    Dwarf_Attribute attr;
    if (!dwarf_attr(die, name, &attr))
        return false;
    Dwarf_Op *expr = nullptr;
    size_t length = 0;
    const Dwarf_Addr pc = frame.request.pc - frame.bias;
    if (dwarf_getlocation_addr(&attr, pc, &expr, &length, 1) <= 0 || length == 0)
        return false;
    const Place place = evaluate(frame, expr, length, registerValues, result);
    return place == (registerValues ? Place::Value : Place::Memory);
}

void symbolLine(std::string &out, const Frame &frame, Dwarf_Die *die, bool parameter)
{
    uint64_t address = 0;
    if (!location(frame, die, DW_AT_location, false, address))
        return;     // in a register, optimised away or not known here
    const char *name = nameOf(die);
    if (!name)
        name = "?";
    std::string text = parameter ? "Parameter " : "Local ";
    text += std::string("'") + name + "'";
    try {
        Dwarf_Die type;
        if (typeOf(die, &type)) {
            bool hadChildren = false;
            dumpType(text, type, nullptr, 0, address, hadChildren);
            if (!hadChildren)
                text += valueText(basicType(type), typeSize(type), address);
        }
    } catch (const ReadFailed &) {
        out += std::string("punting on symbol ") + name + "\n";
        return;
    }
    if (text.size() > kMaxSymbolText) {
        text.resize(kMaxSymbolText);
        text += " ...";
    }
    out += "\t" + text + "\n";
}

Dwfl *g_dwfl = nullptr;
char *g_debuginfoPath = nullptr;

int findElf(Dwfl_Module *mod, void **userdata, const char *name, Dwarf_Addr base,
            char **fileName, Elf **elf)
{
    // The vDSO and other pseudo files have no debug information to read.
    if (!name || name[0] != '/')
        return -1;
    return dwfl_linux_proc_find_elf(mod, userdata, name, base, fileName, elf);
}

const Dwfl_Callbacks kCallbacks = {
    findElf,
    dwfl_standard_find_debuginfo,
    nullptr,
    &g_debuginfoPath,
};

std::string frameText(const LocalsRequest &request)
{
    std::string out;
    Dwfl_Module *module = dwfl_addrmodule(g_dwfl, request.pc);
    if (!module)
        return out;
    Frame frame;
    frame.request = request;
    Dwarf_Die *cu = dwfl_module_addrdie(module, request.pc, &frame.bias);
    if (!cu)
        return out;
    Dwarf_Die *scopes = nullptr;
    const int count = dwarf_getscopes(cu, request.pc - frame.bias, &scopes);
    if (count <= 0)
        return out;
    int function = -1;
    for (int i = 0; i < count; ++i) {
        if (dwarf_tag(&scopes[i]) == DW_TAG_subprogram) {
            function = i;
            break;
        }
    }
    if (function >= 0) {
        frame.haveFrameBase = location(frame, &scopes[function], DW_AT_frame_base, true,
                                       frame.frameBase);
        // The function's parameters and locals first, then those of the
        // blocks (and inlined calls) that hold the address, outermost first.
        for (int i = function; i >= 0; --i) {
            Dwarf_Die child;
            if (dwarf_child(&scopes[i], &child) != 0)
                continue;
            do {
                const int tag = dwarf_tag(&child);
                if (tag == DW_TAG_formal_parameter || tag == DW_TAG_variable)
                    symbolLine(out, frame, &child, tag == DW_TAG_formal_parameter);
            } while (dwarf_siblingof(&child, &child) == 0);
        }
    }
    free(scopes);
    return out;
}

bool writeAll(const char *data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

bool answer(const std::string &text)
{
    return writeAll(text.c_str(), text.size() + 1);     // with its NUL
}

bool readRequest(LocalsRequest &request)
{
    auto *p = reinterpret_cast<char *>(&request);
    size_t have = 0;
    while (have < sizeof request) {
        const ssize_t n = ::read(STDIN_FILENO, p + have, sizeof request - have);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        have += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

int main()
{
    // Debug information is read from this machine only: no network look-ups
    // while a crash is reported.
    unsetenv("DEBUGINFOD_URLS");

    FILE *maps = fdopen(kLocalsMapsFd, "r");
    g_dwfl = maps ? dwfl_begin(&kCallbacks) : nullptr;
    if (!g_dwfl) {
        answer(std::string("(parameters and locals are not shown: ")
               + (maps ? dwfl_errmsg(-1) : std::strerror(errno)) + ")\n");
        if (maps)
            fclose(maps);
        return 1;
    }
    dwfl_report_begin(g_dwfl);
    const int reported = dwfl_linux_proc_maps_report(g_dwfl, maps);
    dwfl_report_end(g_dwfl, nullptr, nullptr);
    fclose(maps);
    if (reported != 0) {
        answer(std::string("(parameters and locals are not shown: ")
               + (reported > 0 ? std::strerror(reported) : dwfl_errmsg(-1)) + ")\n");
        dwfl_end(g_dwfl);
        return 1;
    }
    int status = answer(std::string()) ? 0 : 1;
    LocalsRequest request;
    while (status == 0 && readRequest(request)) {
        std::string text;
        try {
            text = frameText(request);
        } catch (...) {
            text.clear();       // out of memory: this frame goes without
        }
        if (!answer(text))
            status = 1;
    }
    dwfl_end(g_dwfl);
    return status;
}
