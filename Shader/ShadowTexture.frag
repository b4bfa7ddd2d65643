#version 330 core
// The wooden crate: Blinn-Phong on the wood image under the shadow light, with the game's tone
// curve and gamma. The game sets none of this program's samplers, so every sampler here would
// read unit 0: the crate takes its one texture, the wood, from there and looks up no shadow.
out vec4 FragColor;

in VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
    vec4 FragPosLightSpace;
} fs_in;

uniform sampler2D diffuseTexture;
uniform vec3 lightPos;
uniform vec3 viewPos;

const float ambientStrength = 0.30;
const float lightStrength = 2.20;
const float specularStrength = 0.20;
const float shininess = 32.0;
const float exposure = 1.0;
const float gamma = 2.2;

void main()
{
    vec3 albedo = pow(texture(diffuseTexture, fs_in.TexCoords).rgb, vec3(gamma));
    vec3 normal = normalize(fs_in.Normal);
    vec3 toLight = normalize(lightPos);
    vec3 toView = normalize(viewPos - fs_in.FragPos);
    vec3 halfway = normalize(toLight + toView);

    float diffuse = max(dot(normal, toLight), 0.0);
    float specular = pow(max(dot(normal, halfway), 0.0), shininess) * step(0.0, dot(normal, toLight));

    vec3 colour = albedo * ambientStrength
                + lightStrength * (albedo * diffuse + vec3(specularStrength * specular));
    vec3 mapped = vec3(1.0) - exp(-colour * exposure);
    FragColor = vec4(pow(mapped, vec3(1.0 / gamma)), 1.0);
}
