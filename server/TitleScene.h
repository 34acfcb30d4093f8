#pragma once
// The title scene "Login" as its editor would have laid it out: the title art and logo, the content bar
// and its lines, the download button, the terms panel, the login choice, the nickname popup, the top-three
// row, and the managers (start-up, login, whole-save sync, the Apple sign-in pump).

namespace engine {
class Scene;
}

void BuildTitleScene(engine::Scene& scene);
