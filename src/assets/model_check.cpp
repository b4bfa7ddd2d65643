// The OBJ and MTL subset the game reads, checked line by line: a whitelist of statements, each
// with the number and form of arguments the game's models use.
#include "assets/model_check.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <functional>
#include <set>

#include "assets/data_file.h"

namespace {

// One line cut into words at spaces and tabs, with its number for messages.
struct Line {
    int number = 0;
    std::vector<std::string> words;
};

// Why a file is refused: empty while everything is fine.
struct Verdict {
    std::string reason;
    int line = 0;
    bool refused() const { return !reason.empty(); }
};

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Control characters other than tabs and line ends mean the file is not text; a backslash at
// the end joins two lines for the importer, so its lines would not be the lines checked here.
std::string lineProblem(const std::string& text)
{
    if (text.size() > maxLineBytes)
        return "a line longer than " + std::to_string(maxLineBytes) + " bytes";
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\t')
            return "a control character (the file is not text)";
        if (u == 0x7f)
            return "a control character (the file is not text)";
    }
    if (!text.empty() && text.back() == '\\')
        return "a line continued with a backslash";
    return "";
}

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isSpace(text[i]))
            ++i;
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Hands the file's lines to visit, one at a time, cut into words; blank and comment lines are
// left out. Stops at the first line that is not plain text or that visit finds a problem with;
// the verdict then says which and why. One line is held at a time: a file of a million short
// lines costs no more memory than one of a few.
void forEachLine(const std::string& bytes, Verdict& verdict, const std::function<std::string(const Line&)>& visit)
{
    // Invisible in an editor, so it is named rather than quoted.
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        verdict = {"a byte-order mark (EF BB BF) before the first statement", 1};
        return;
    }
    std::size_t start = 0;
    int number = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string text = bytes.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        while (!text.empty() && isSpace(text.back()))
            text.pop_back();
        std::string problem = lineProblem(text);
        if (problem.empty()) {
            const Line line{number, splitWords(text)};
            if (line.words.empty() || line.words[0][0] == '#')
                continue;
            problem = visit(line);
        }
        if (!problem.empty()) {
            verdict = {problem, number};
            return;
        }
    }
}

bool lowerEquals(const std::string& word, const char* lower)
{
    std::string w;
    for (char c : word)
        w.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return w == lower;
}

// A decimal number as the importer reads it (sign, digits, point, exponent), or nan/inf, which
// it also reads; hexadecimal and other forms it would misread are not numbers here. The importer
// counts a vertex's numbers by their first character, a digit or a sign: a number that starts
// with its point (".5") goes uncounted, the whole vertex is dropped and every face after it
// refers to the wrong vertices.
bool isNumber(const std::string& word)
{
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '+' || word[i] == '-'))
        ++i;
    else if (i < word.size() && word[i] == '.')
        return false;
    const std::string rest = word.substr(i);
    if (lowerEquals(rest, "nan") || lowerEquals(rest, "inf") || lowerEquals(rest, "infinity"))
        return true;
    std::size_t digits = 0;
    while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) {
        ++i;
        ++digits;
    }
    if (i < word.size() && word[i] == '.') {
        ++i;
        while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return false;
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '+' || word[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < word.size() && std::isdigit(static_cast<unsigned char>(word[i]))) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return false;
    }
    return i == word.size();
}

// A vertex reference of a face: a non-zero integer (negative counts back from the last vertex).
bool isIndex(const std::string& word)
{
    if (word.empty() || word.size() > 11)
        return false;
    std::size_t i = (word[0] == '-' || word[0] == '+') ? 1 : 0;
    if (i == word.size())
        return false;
    for (std::size_t k = i; k < word.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(word[k])))
            return false;
    }
    const long long value = std::strtoll(word.c_str(), nullptr, 10);
    return value != 0 && value >= INT_MIN + 1 && value <= INT_MAX;
}

// One face corner: "v", "v/vt", "v//vn" or "v/vt/vn".
bool isCorner(const std::string& corner)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = corner.find('/', start);
        parts.push_back(corner.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    if (parts.size() > 3 || !isIndex(parts[0]))
        return false;
    if (parts.size() == 1)
        return true;
    if (parts.size() == 2)
        return isIndex(parts[1]);
    return (parts[1].empty() || isIndex(parts[1])) && isIndex(parts[2]);
}

bool allNumbers(const Line& line, std::size_t first)
{
    for (std::size_t i = first; i < line.words.size(); ++i) {
        if (!isNumber(line.words[i]))
            return false;
    }
    return true;
}

std::string countText(std::size_t count, const char* what)
{
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// A statement with a fixed count of numbers after its keyword.
std::string numbersProblem(const Line& line, std::size_t least, std::size_t most)
{
    const std::size_t given = line.words.size() - 1;
    for (std::size_t i = 1; i < line.words.size(); ++i) {
        const std::string& word = line.words[i];
        if (word[0] == '.' && isNumber("0" + word))
            return "'" + line.words[0] + "' takes numbers with a digit before the point, not '" + word + "'";
    }
    if (given < least || given > most || !allNumbers(line, 1)) {
        const std::string wanted = least == most ? countText(least, "number")
                                                 : std::to_string(least) + " to " + countText(most, "number");
        return "'" + line.words[0] + "' takes " + wanted;
    }
    return "";
}

std::string oneNameProblem(const Line& line)
{
    if (line.words.size() != 2)
        return "'" + line.words[0] + "' takes one name without spaces";
    return "";
}

// Where the importer looks for a material library named by the model at modelPath.
std::string besideModel(const std::string& modelPath, const std::string& name)
{
    const std::size_t slash = modelPath.find_last_of('/');
    if (slash == std::string::npos)
        return name;
    return modelPath.substr(0, slash) + "/" + name;
}

std::string faceProblem(const Line& line)
{
    const std::size_t corners = line.words.size() - 1;
    if (corners < 3)
        return "a face of " + countText(corners, "corner") + " (the game draws triangles; lines and points crash the importer)";
    if (corners > static_cast<std::size_t>(maxFaceCorners))
        return "a face of " + std::to_string(corners) + " corners, more than " + std::to_string(maxFaceCorners);
    for (std::size_t i = 1; i < line.words.size(); ++i) {
        if (!isCorner(line.words[i]))
            return "a face corner '" + line.words[i] + "' that is not v, v/vt, v//vn or v/vt/vn";
    }
    return "";
}

// What one material library defines, and the first reason to refuse it.
struct MaterialLibrary {
    std::set<std::string> names;
    Verdict verdict;
};

std::string materialStatementProblem(const Line& line)
{
    const std::string& key = line.words[0];
    if (key == "Ka" || key == "Kd" || key == "Ks" || key == "Ke")
        return numbersProblem(line, 3, 3);
    if (key == "Ns" || key == "Ni" || key == "d" || key == "Tr")
        return numbersProblem(line, 1, 1);
    if (key == "illum") {
        if (line.words.size() != 2 || line.words[1].find_first_not_of("0123456789") != std::string::npos ||
            line.words[1].size() > 2)
            return "'illum' takes one small whole number";
        return "";
    }
    if (key == "map_Kd" || key == "map_Ks" || key == "map_Ka") {
        if (line.words.size() != 2 || line.words[1][0] == '-')
            return "'" + key + "' takes one file name without options";
        if (leavesDataFolder(line.words[1]))
            return "'" + key + "' names a file outside the data folder (a '..' in its name)";
        return "";
    }
    return "the statement '" + key + "' is not one the game's materials use";
}

MaterialLibrary checkMaterialText(const std::string& bytes)
{
    MaterialLibrary library;
    forEachLine(bytes, library.verdict, [&](const Line& line) -> std::string {
        if (line.words[0] == "newmtl") {
            const std::string problem = oneNameProblem(line);
            if (!problem.empty())
                return problem;
            library.names.insert(line.words[1]);
            if (library.names.size() > static_cast<std::size_t>(maxMaterials))
                return "more than " + std::to_string(maxMaterials) + " materials";
            return "";
        }
        // The importer writes such a statement into a material that does not exist yet.
        if (library.names.empty())
            return "'" + line.words[0] + "' before any 'newmtl'";
        return materialStatementProblem(line);
    });
    return library;
}

std::string refusalText(const std::string& path, const Verdict& verdict)
{
    return path + ", line " + std::to_string(verdict.line) + ": " + verdict.reason;
}

class ObjChecker {
public:
    ObjChecker(const std::string& filePath, ModelFileCheck& verdict) : path(filePath), result(verdict) {}

    void check(const std::string& bytes)
    {
        Verdict verdict;
        forEachLine(bytes, verdict, [this](const Line& line) { return statementProblem(line); });
        if (!verdict.refused())
            verdict = referencesBeyondTheEnd();
        if (verdict.refused()) {
            if (result.refusal.empty())
                result.refusal = refusalText(path, verdict);
            return;
        }
        if (result.refusal.empty())
            noteUndefinedMaterials();
    }

private:
    enum Kind { position, texture, normal };
    static Kind kindOf(const std::string& key) { return key == "v" ? position : key == "vt" ? texture : normal; }
    static const char* kindName(int kind)
    {
        return kind == position ? "vertex" : kind == texture ? "texture coordinate" : "normal";
    }

    // A negative reference counts back from what is defined so far and must land on one of
    // those; a positive one may name a later line, so it is held against the file's total at
    // the end.
    std::string cornerReferencesProblem(const Line& line)
    {
        for (std::size_t i = 1; i < line.words.size(); ++i) {
            const std::string& corner = line.words[i];
            std::size_t start = 0;
            for (int kind = position; kind <= normal; ++kind) {
                const std::size_t slash = corner.find('/', start);
                const std::string part = corner.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
                if (!part.empty()) {
                    const long long index = std::strtoll(part.c_str(), nullptr, 10);
                    if (index < 0 && -index > defined[kind])
                        return referenceText(kind, index, defined[kind], " before this line");
                    if (index > furthest[kind].index)
                        furthest[kind] = {index, line.number};
                }
                if (slash == std::string::npos)
                    break;
                start = slash + 1;
            }
        }
        return "";
    }

    Verdict referencesBeyondTheEnd() const
    {
        for (int kind = position; kind <= normal; ++kind) {
            if (furthest[kind].index > defined[kind])
                return {referenceText(kind, furthest[kind].index, defined[kind], ""), furthest[kind].line};
        }
        return {};
    }

    static std::string referenceText(int kind, long long index, long long count, const char* where)
    {
        return std::string("a face corner refers to ") + kindName(kind) + " " + std::to_string(index) +
               ", but the file defines " + std::to_string(count) + where;
    }

    struct Reference {
        long long index = 0;
        int line = 0;
    };

    std::string statementProblem(const Line& line)
    {
        const std::string& key = line.words[0];
        if (key == "v" || key == "vn" || key == "vt") {
            ++defined[kindOf(key)];
            return key == "vt" ? numbersProblem(line, 2, 3) : numbersProblem(line, 3, 3);
        }
        if (key == "f") {
            const std::string problem = faceProblem(line);
            if (!problem.empty())
                return problem;
            triangles += static_cast<long long>(line.words.size()) - 3;
            if (triangles > maxModelTriangles)
                return "more than " + std::to_string(maxModelTriangles) + " triangles";
            return cornerReferencesProblem(line);
        }
        if (key == "o" || key == "g" || key == "usemtl") {
            if (key == "usemtl") {
                const std::string problem = oneNameProblem(line);
                if (!problem.empty())
                    return problem;
                usedMaterials.push_back(line.words[1]);
            }
            if (++meshStatements > maxMeshStatements)
                return "more than " + std::to_string(maxMeshStatements) + " 'o', 'g' and 'usemtl' lines";
            return "";
        }
        if (key == "s")
            return line.words.size() == 2 ? "" : "'s' takes one group number or 'off'";
        if (key == "mtllib") {
            const std::string problem = oneNameProblem(line);
            if (!problem.empty())
                return problem;
            if (leavesDataFolder(line.words[1]))
                return "'mtllib' names a file outside the data folder (a '..' in its name)";
            return readMaterialLibrary(line.words[1]);
        }
        if (key == "l" || key == "p")
            return "line and point elements ('" + key + "'): the game draws triangles, and they crash the importer";
        return "the statement '" + key + "' is not one the game's models use";
    }

    // A library that cannot be read leaves the model's materials grey: said, not refused.
    std::string readMaterialLibrary(const std::string& name)
    {
        const std::string libraryPath = besideModel(path, name);
        if (result.files.count(libraryPath) != 0 || unreadable.count(libraryPath) != 0)
            return "";
        const DataFile file = readDataFile(libraryPath, maxMaterialFileBytes);
        if (!file.failure.empty()) {
            unreadable.insert(libraryPath);
            result.notes.push_back("Model " + path + ": its material library " + libraryPath + " " + file.failure +
                                   "; its materials are left grey");
            return "";
        }
        const MaterialLibrary library = checkMaterialText(file.bytes);
        if (library.verdict.refused()) {
            result.refusal = refusalText(libraryPath, library.verdict);
            return library.verdict.reason;
        }
        definedMaterials.insert(library.names.begin(), library.names.end());
        result.files[libraryPath] = file.bytes;
        return "";
    }

    void noteUndefinedMaterials()
    {
        std::set<std::string> said;
        for (const std::string& name : usedMaterials) {
            if (definedMaterials.count(name) != 0 || !said.insert(name).second)
                continue;
            if (!unreadable.empty())
                continue;  // already said: the whole library is missing
            result.notes.push_back("Model " + path + ": material '" + name +
                                   "' is not defined in its material libraries; it is left grey");
        }
    }

    const std::string& path;
    ModelFileCheck& result;
    int meshStatements = 0;
    long long triangles = 0;
    long long defined[3] = {0, 0, 0};
    Reference furthest[3];
    std::vector<std::string> usedMaterials;
    std::set<std::string> definedMaterials;
    std::set<std::string> unreadable;
};

} // namespace

bool leavesDataFolder(const std::string& name)
{
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find_first_of("/\\", start);
        if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
            return true;
        if (end == std::string::npos)
            return false;
        start = end + 1;
    }
}

ModelFileCheck checkModelFiles(const std::string& path)
{
    DataFile file = readDataFile(path, maxModelFileBytes);
    if (!file.failure.empty()) {
        ModelFileCheck result;
        result.refusal = path + " " + file.failure;
        result.unopenable = !file.opened;
        return result;
    }
    return checkModelText(path, file.bytes);
}

ModelFileCheck checkModelText(const std::string& path, const std::string& bytes)
{
    ModelFileCheck result;
    ObjChecker(path, result).check(bytes);
    if (result.refusal.empty())
        result.files[path] = bytes;
    else
        result.files.clear();
    return result;
}
