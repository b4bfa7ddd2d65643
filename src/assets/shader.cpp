// Shader programs: reading the sources, compiling, linking and reporting in the game's words.
#include "assets/shader.h"

#include <iostream>
#include <utility>

#include <glm/gtc/type_ptr.hpp>

#include "assets/data_file.h"
#include "assets/globals.h"

namespace {

// GLSL sources of the game are a few kilobytes; a megabyte is far beyond any of them.
constexpr std::size_t maxShaderFileBytes = mebibyte;

// Ends the reading of a program's files at the first one that cannot be read.
struct FileNotRead {
    std::string why;  // empty when the file is simply not there
};

// A device or a named pipe would be read forever or block the game: only regular files, and
// only up to the limit.
std::string readWhole(const char* path)
{
    DataFile file = readDataFile(path, maxShaderFileBytes);
    if (!file.failure.empty())
        throw FileNotRead{file.opened ? file.failure : ""};
    return std::move(file.bytes);
}

GLuint compileStage(GLenum type, const std::string& code)
{
    GLuint stage = glCreateShader(type);
    const char* source = code.c_str();
    glShaderSource(stage, 1, &source, nullptr);
    glCompileShader(stage);
    return stage;
}

// The stage's text with `#define name` under its first line, where GLSL wants its #version.
std::string withDefine(std::string code, const char* name)
{
    if (name == nullptr)
        return code;
    const std::size_t lineEnd = code.find('\n');
    const std::size_t at = lineEnd == std::string::npos ? code.size() : lineEnd + 1;
    return code.insert(at, std::string(lineEnd == std::string::npos ? "\n" : "") + "#define " + name + "\n");
}

// The program's files, for the line after a link failure.
std::string programFiles(const char* vertexPath, const char* fragmentPath, const char* geometryPath)
{
    std::string files = std::string(vertexPath) + ", " + fragmentPath;
    if (geometryPath != nullptr)
        files += std::string(", ") + geometryPath;
    return files;
}

} // namespace

Shader::Shader(const char* vertexPath, const char* fragmentPath, const char* geometryPath, const char* fragmentDefine)
{
    std::string vertexCode;
    std::string fragmentCode;
    std::string geometryCode;
    const char* reading = vertexPath;  // the file being read, named when reading fails
    bool readFailed = false;
    try {
        // Both files are read before either is kept, so a missing vertex file
        // leaves the fragment text empty too.
        std::string vertexText = readWhole(vertexPath);
        reading = fragmentPath;
        std::string fragmentText = readWhole(fragmentPath);
        vertexCode = vertexText;
        fragmentCode = withDefine(std::move(fragmentText), fragmentDefine);
        reading = geometryPath;
        if (geometryPath != nullptr)
            geometryCode = readWhole(geometryPath);
    } catch (const FileNotRead& failure) {
        readFailed = true;
        std::cout << "ERROR::SHADER::FILE_NOT_SUCCESFULLY_READ" << std::endl;
        if (failure.why.empty())
            std::cout << "Shader file not read: " << reading << std::endl;
        else
            std::cout << "Shader file not read: " << reading << " " << failure.why << std::endl;
    }

    // The game's reports name the stage only; the line after each names its file. After a file
    // that could not be read every stage is empty: that file was named, the others are not at fault.
    GLuint vertex = compileStage(GL_VERTEX_SHADER, vertexCode);
    if (checkErrors(vertex, "VERTEX") && !readFailed)
        std::cout << "Shader file: " << vertexPath << std::endl;
    GLuint fragment = compileStage(GL_FRAGMENT_SHADER, fragmentCode);
    if (checkErrors(fragment, "FRAGMENT") && !readFailed)
        std::cout << "Shader file: " << fragmentPath << std::endl;
    GLuint geometry = 0;
    if (geometryPath != nullptr) {
        geometry = compileStage(GL_GEOMETRY_SHADER, geometryCode);
        if (checkErrors(geometry, "GEOMETRY") && !readFailed)
            std::cout << "Shader file: " << geometryPath << std::endl;
    }

    id = glCreateProgram();
    glAttachShader(id, vertex);
    glAttachShader(id, fragment);
    if (geometryPath != nullptr)
        glAttachShader(id, geometry);
    glLinkProgram(id);
    programSources[id] = programFiles(vertexPath, fragmentPath, geometryPath);
    if (checkErrors(id, "PROGRAM"))
        std::cout << "Shader program files: " << programFiles(vertexPath, fragmentPath, geometryPath) << std::endl;

    glDeleteShader(vertex);
    glDeleteShader(fragment);
    if (geometryPath != nullptr)
        glDeleteShader(geometry);
}

void Shader::use() const { glUseProgram(id); }

void Shader::setBool(const std::string& name, bool value) const
{
    glUniform1i(glGetUniformLocation(id, name.c_str()), static_cast<int>(value));
}

void Shader::setInt(const std::string& name, int value) const
{
    glUniform1i(glGetUniformLocation(id, name.c_str()), value);
}

void Shader::setFloat(const std::string& name, float value) const
{
    glUniform1f(glGetUniformLocation(id, name.c_str()), value);
}

void Shader::setVec2(const std::string& name, const glm::vec2& value) const
{
    glUniform2fv(glGetUniformLocation(id, name.c_str()), 1, glm::value_ptr(value));
}

void Shader::setVec2(const std::string& name, float x, float y) const
{
    glUniform2f(glGetUniformLocation(id, name.c_str()), x, y);
}

void Shader::setVec3(const std::string& name, const glm::vec3& value) const
{
    glUniform3fv(glGetUniformLocation(id, name.c_str()), 1, glm::value_ptr(value));
}

void Shader::setVec3(const std::string& name, float x, float y, float z) const
{
    glUniform3f(glGetUniformLocation(id, name.c_str()), x, y, z);
}

void Shader::setVec4(const std::string& name, const glm::vec4& value) const
{
    glUniform4fv(glGetUniformLocation(id, name.c_str()), 1, glm::value_ptr(value));
}

void Shader::setVec4(const std::string& name, float x, float y, float z, float w) const
{
    glUniform4f(glGetUniformLocation(id, name.c_str()), x, y, z, w);
}

void Shader::setMat2(const std::string& name, const glm::mat2& value) const
{
    glUniformMatrix2fv(glGetUniformLocation(id, name.c_str()), 1, GL_FALSE, &value[0][0]);
}

void Shader::setMat3(const std::string& name, const glm::mat3& value) const
{
    glUniformMatrix3fv(glGetUniformLocation(id, name.c_str()), 1, GL_FALSE, &value[0][0]);
}

void Shader::setMat4(const std::string& name, const glm::mat4& value) const
{
    glUniformMatrix4fv(glGetUniformLocation(id, name.c_str()), 1, GL_FALSE, &value[0][0]);
}

bool Shader::checkErrors(GLuint object, std::string kind)
{
    constexpr int logCapacity = 1024;
    GLint success = 0;
    GLchar infoLog[logCapacity] = {};
    if (kind != "PROGRAM") {
        glGetShaderiv(object, GL_COMPILE_STATUS, &success);
        if (!success) {
            glGetShaderInfoLog(object, logCapacity, nullptr, infoLog);
            std::cout << "ERROR::SHADER_COMPILATION_ERROR of type: " << kind << "\n" << infoLog
                      << "\n -- --------------------------------------------------- -- " << std::endl;
        }
    } else {
        glGetProgramiv(object, GL_LINK_STATUS, &success);
        if (!success) {
            glGetProgramInfoLog(object, logCapacity, nullptr, infoLog);
            std::cout << "ERROR::PROGRAM_LINKING_ERROR of type: " << kind << "\n" << infoLog
                      << "\n -- --------------------------------------------------- -- " << std::endl;
        }
    }
    return !success;
}
