// One linked GLSL program: built from its source files, made current, fed uniforms.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>
#include <string>

// A program name and nothing else: copies share the program and its uniform values,
// and destroying a Shader leaves the program alive until the context ends.
class Shader {
public:
    GLuint id = 0;

    Shader() = default;
    // Reads, compiles and links; problems are printed on standard output, never thrown. A
    // fragmentDefine is defined in the fragment stage's text just under its #version line, so one
    // file can make two programs.
    Shader(const char* vertexPath, const char* fragmentPath, const char* geometryPath = nullptr,
           const char* fragmentDefine = nullptr);

    void use() const;

    // Every setter looks the location up by name and acts on the current program.
    void setBool(const std::string& name, bool value) const;
    void setInt(const std::string& name, int value) const;
    void setFloat(const std::string& name, float value) const;
    void setVec2(const std::string& name, const glm::vec2& value) const;
    void setVec2(const std::string& name, float x, float y) const;
    void setVec3(const std::string& name, const glm::vec3& value) const;
    void setVec3(const std::string& name, float x, float y, float z) const;
    void setVec4(const std::string& name, const glm::vec4& value) const;
    void setVec4(const std::string& name, float x, float y, float z, float w) const;
    void setMat2(const std::string& name, const glm::mat2& value) const;
    void setMat3(const std::string& name, const glm::mat3& value) const;
    void setMat4(const std::string& name, const glm::mat4& value) const;

private:
    // Prints the failure of a stage or the program in the game's words; true when it printed.
    static bool checkErrors(GLuint object, std::string kind);
};
