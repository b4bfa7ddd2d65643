#version 330 core
// Day lit pass with cube-map shadows: Blinn-Phong from the mesh colour under the point light at
// lightPos, shadows from several offset lookups into the distance cube, the game's tone curve
// and gamma.
out vec4 FragColor;

in VS_OUT {
    vec3 FragPos;
    vec3 Normal;
    vec2 TexCoords;
} fs_in;

uniform samplerCube depthMap;
uniform vec3 lightPos;
uniform vec3 viewPos;
uniform vec3 modelColor;
uniform float far_plane;
uniform int shadowsOn;

const float ambientStrength = 0.30;
const float lightStrength = 2.20;
const float specularStrength = 0.35;
const float shininess = 48.0;
const float exposure = 1.0;
const float gamma = 2.2;
// A cube face spans 90 degrees on 1024 texels: one texel is 2 / 1024 of the distance.
const float texelAngle = 2.0 / 1024.0;

// Fraction of the light blocked, 0 lit to 1 dark: five lookups, the centre and four around it
// across the light's direction, 1.5 texels out. The bias grows with the distance (a texel covers
// more ground further out) and with the slope of the surface to the light.
float shadowAmount(vec3 normal, vec3 toLight)
{
    vec3 fromLight = fs_in.FragPos - lightPos;
    float lightDistance = length(fromLight);
    vec3 direction = fromLight / lightDistance;

    float cosTheta = clamp(dot(normal, toLight), 0.0, 1.0);
    float slope = sqrt(1.0 - cosTheta * cosTheta) / max(cosTheta, 0.2);
    float bias = lightDistance * texelAngle * (1.0 + 1.5 * slope);
    float receiver = (lightDistance - bias) / far_plane;

    // Two directions across the light ray; the helper axis is never parallel to it.
    vec3 helper = abs(direction.y) < 0.9 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 across1 = normalize(cross(direction, helper)) * (1.5 * texelAngle);
    vec3 across2 = cross(direction, across1);

    float blocked = step(texture(depthMap, direction).r, receiver)
                  + step(texture(depthMap, direction + across1).r, receiver)
                  + step(texture(depthMap, direction - across1).r, receiver)
                  + step(texture(depthMap, direction + across2).r, receiver)
                  + step(texture(depthMap, direction - across2).r, receiver);
    // Beyond far_plane the cube holds nothing: such points are lit.
    return blocked / 5.0 * step(lightDistance, far_plane);
}

void main()
{
    vec3 albedo = pow(modelColor, vec3(gamma));
    vec3 normal = normalize(fs_in.Normal);
    vec3 toLight = normalize(lightPos - fs_in.FragPos);
    vec3 toView = normalize(viewPos - fs_in.FragPos);
    vec3 halfway = normalize(toLight + toView);

    float diffuse = max(dot(normal, toLight), 0.0);
    float specular = pow(max(dot(normal, halfway), 0.0), shininess) * step(0.0, dot(normal, toLight));
    float lit = 1.0 - shadowAmount(normal, toLight) * float(shadowsOn);

    vec3 colour = albedo * ambientStrength
                + lit * lightStrength * (albedo * diffuse + vec3(specularStrength * specular));
    vec3 mapped = vec3(1.0) - exp(-colour * exposure);
    FragColor = vec4(pow(mapped, vec3(1.0 / gamma)), 1.0);
}
