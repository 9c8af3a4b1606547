/*
 * Supplies the words of the catalogue in English or Spanish. The constructor reads the device
 * language into one flag, and the text methods hand pick the English wording first and the Spanish
 * second, then return the result as a new string. The long unit descriptions lie in a table
 * indexed by unit number, and the two title lists take their names from kApps by unit number too,
 * so a change in the order of units touches several places here. Two messages also go to the
 * engine as callbacks, which build a fresh Texts whenever they are called.
 */
#include "kidora/menu/Texts.h"

#include <array>

#include "base/Error.h"
#include "kidora/menu/AppData.h"
#include "platform/Device.h"
#include "velbric/tools/EngineTexts.h"

namespace kidora::menu {

namespace {

// One unit's description in both languages. The pointers refer to string literals, which live as
// long as the program, so nothing here is owned or freed, and the table can be constexpr.
struct UnitWords {
    const char* english;
    const char* spanish;
};

// Indexed by unit number: rows 0 to 7 are the word units, 8 to 14 the math units. The comma
// between the two languages matters: without it the compiler joins both into one English text and
// leaves the Spanish pointer null, and a row missing from the 15 would be null in both.
// Neighbouring literals are joined with nothing between them, so the blank at the end of a piece
// must stay: "<b>Los " and "oficios</b> " give "Los oficios". The tags need a field with html on,
// and each font tag opened for a heading (18) or body (14) must be closed.
constexpr std::array<UnitWords, 15> kDescriptions{{
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>People at Work</b> takes "
     "children into a busy little town where firefighters, doctors, cooks and builders do their "
     "jobs.<br/><br/>Children drag the town around, tap the places to watch short scenes of people at work, name the "
     "jobs in the word machine, find the right workers in a picture quiz and make stories of their "
     "own.<br/><br/></font><font size='18'><b>CURRICULUM GOALS</b></font><br/><font size='14'>•  Name common jobs and "
     "the tools they use<br/>•  Understand how people help each other<br/>•  Listen to and follow simple "
     "questions<br/>•  Tell a short story with pictures</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>Los "
     "oficios</b> "
     "lleva a los niños a un pueblo lleno de vida donde bomberos, médicos, cocineros y albañiles hacen su "
     "trabajo.<br/><br/>Los niños recorren el pueblo, tocan los lugares para ver escenas de gente trabajando, nombran "
     "los oficios en la máquina de palabras, buscan a los trabajadores en un juego de imágenes y crean sus propios "
     "cuentos.<br/><br/></font><font size='18'><b>OBJETIVOS CURRICULARES</b></font><br/><font size='14'>•  Nombrar "
     "oficios y las herramientas que usan<br/>•  Comprender cómo nos ayudamos unos a otros<br/>•  Escuchar y seguir "
     "preguntas sencillas<br/>•  Contar un cuento corto con imágenes</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Movement</b> gets "
     "children up and moving: they jump, hop, run, wave and dance along with the cast.<br/><br/>A camera game invites "
     "them to copy body movements, a board game for up to three players turns each square into a movement challenge, "
     "and the word machine and story maker bring the action words to life.<br/><br/></font><font "
     "size='18'><b>CURRICULUM GOALS</b></font><br/><font size='14'>•  Name body parts and action words<br/>•  Copy and "
     "follow movements<br/>•  Take turns in a game with others<br/>•  Enjoy being active</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>El "
     "movimiento</b> pone a "
     "los niños en marcha: saltan, brincan, corren, saludan y bailan con los personajes.<br/><br/>Un juego con cámara "
     "los invita a imitar movimientos, un juego de tablero de hasta tres jugadores convierte cada casilla en un reto "
     "de movimiento, y la máquina de palabras y el creador de cuentos dan vida a los verbos de "
     "acción.<br/><br/></font><font size='18'><b>OBJETIVOS CURRICULARES</b></font><br/><font size='14'>•  Nombrar "
     "partes del cuerpo y verbos de acción<br/>•  Imitar y seguir movimientos<br/>•  Respetar los turnos en un "
     "juego<br/>•  Disfrutar de la actividad física</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Weather and Clothes</b> "
     "shows children sun, rain, wind and snow through the four seasons.<br/><br/>In the weather explorer they choose a "
     "season and a kind of weather and dress Mippo for it; in the weather game they put picture blocks in order on a "
     "swinging rope. The word machine and story maker add the words for the sky and for what we "
     "wear.<br/><br/></font><font size='18'><b>CURRICULUM GOALS</b></font><br/><font size='14'>•  Name kinds of "
     "weather and the seasons<br/>•  Choose clothes that suit the weather<br/>•  Put events in order<br/>•  Describe "
     "the world outside</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>El tiempo y "
     "la ropa</b> muestra a los niños el sol, la lluvia, el viento y la nieve a lo largo de las cuatro "
     "estaciones.<br/><br/>En el explorador del tiempo eligen una estación y un tiempo y visten a Mippo para salir; en "
     "el juego del tiempo ordenan bloques de imágenes sobre una cuerda que se balancea. La máquina de palabras y el "
     "creador de cuentos añaden el vocabulario del cielo y de la ropa.<br/><br/></font><font size='18'><b>OBJETIVOS "
     "CURRICULARES</b></font><br/><font size='14'>•  Nombrar el tiempo y las estaciones<br/>•  Elegir la ropa adecuada "
     "para cada tiempo<br/>•  Ordenar sucesos<br/>•  Describir el mundo exterior</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Colors</b> fills the "
     "screen with red, blue, yellow, green and every color in between.<br/><br/>Children change colors with a magic "
     "remote, tap the right color in a whack-a-mole game, mix paints to make new colors and draw with them, and sing "
     "and dance to a color song that they can record and watch again.<br/><br/></font><font size='18'><b>CURRICULUM "
     "GOALS</b></font><br/><font size='14'>•  Name the basic colors<br/>•  Mix two colors to make a new one<br/>•  "
     "Match things by their color<br/>•  Sing and move to music</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>Los "
     "colores</b> llena la "
     "pantalla de rojo, azul, amarillo, verde y todos los colores intermedios.<br/><br/>Los niños cambian colores con "
     "un mando mágico, tocan el color correcto en un juego de topos, mezclan pinturas para crear colores nuevos y "
     "dibujan con ellas, y cantan y bailan una canción de los colores que pueden grabar y volver a "
     "ver.<br/><br/></font><font size='18'><b>OBJETIVOS CURRICULARES</b></font><br/><font size='14'>•  Nombrar los "
     "colores básicos<br/>•  Mezclar dos colores para obtener otro<br/>•  Relacionar objetos por su color<br/>•  "
     "Cantar y moverse con la música</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Feelings</b> helps "
     "children to name what they feel: happy, sad, angry, scared, proud and more.<br/><br/>Behind each door of the "
     "feelings game a friend shows a feeling to recognize, and in the feelings journal children keep pages of their "
     "own with photos, stickers, drawings and their voice. The word machine and story maker put the feelings into "
     "words.<br/><br/></font><font size='18'><b>CURRICULUM GOALS</b></font><br/><font size='14'>•  Recognize feelings "
     "in faces and voices<br/>•  Name their own feelings<br/>•  Talk about what makes them feel that way<br/>•  Show "
     "care for others</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>Los "
     "sentimientos</b> ayuda a "
     "los niños a poner nombre a lo que sienten: alegría, tristeza, enfado, miedo, orgullo y mucho "
     "más.<br/><br/>Detrás de cada puerta del juego de las emociones un amigo muestra un sentimiento para reconocerlo, "
     "y en el diario de las emociones los niños guardan sus propias páginas con fotos, pegatinas, dibujos y su voz. La "
     "máquina de palabras y el creador de cuentos ponen las emociones en palabras.<br/><br/></font><font "
     "size='18'><b>OBJETIVOS CURRICULARES</b></font><br/><font size='14'>•  Reconocer emociones en caras y voces<br/>• "
     " Nombrar sus propias emociones<br/>•  Hablar de lo que las provoca<br/>•  Mostrar interés por los demás</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Friendship</b> is about "
     "playing together, sharing, helping and saying sorry.<br/><br/>Children build friendship scenes with stickers, "
     "pop the friendship clouds that show kind and unkind moments, learn the words for being a good friend in the word "
     "machine and make stories about Mippo and friends.<br/><br/></font><font size='18'><b>CURRICULUM "
     "GOALS</b></font><br/><font size='14'>•  Name ways to be a good friend<br/>•  Share and take turns<br/>•  Tell "
     "kind from unkind actions<br/>•  Use polite words</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>La "
     "amistad</b> trata "
     "de jugar juntos, compartir, ayudar y pedir perdón.<br/><br/>Los niños crean escenas de amistad con pegatinas, "
     "explotan las nubes de la amistad que muestran gestos amables y poco amables, aprenden las palabras de un buen "
     "amigo en la máquina de palabras y crean cuentos sobre Mippo y sus amigos.<br/><br/></font><font "
     "size='18'><b>OBJETIVOS CURRICULARES</b></font><br/><font size='14'>•  Nombrar maneras de ser un buen amigo<br/>• "
     " Compartir y esperar su turno<br/>•  Distinguir acciones amables de las que no lo son<br/>•  Usar palabras de "
     "cortesía</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Five Senses</b> explores "
     "seeing, hearing, smelling, tasting and touching.<br/><br/>Children meet each sense and its body part, sort "
     "opposite pairs such as loud and quiet or hot and cold, find the pictures that answer a spoken question, and keep "
     "a picture notebook of what they see and hear.<br/><br/></font><font size='18'><b>CURRICULUM "
     "GOALS</b></font><br/><font size='14'>•  Name the five senses and their body parts<br/>•  Tell opposite pairs "
     "apart<br/>•  Describe things by how they look, sound, smell, taste and feel<br/>•  Answer simple "
     "questions</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>Los cinco "
     "sentidos</b> "
     "explora la vista, el oído, el olfato, el gusto y el tacto.<br/><br/>Los niños conocen cada sentido y su parte "
     "del cuerpo, ordenan parejas de opuestos como fuerte y suave o caliente y frío, buscan las imágenes que responden "
     "a una pregunta y llenan un cuaderno con lo que ven y oyen.<br/><br/></font><font size='18'><b>OBJETIVOS "
     "CURRICULARES</b></font><br/><font size='14'>•  Nombrar los cinco sentidos y sus partes del cuerpo<br/>•  "
     "Distinguir parejas de opuestos<br/>•  Describir cosas por cómo se ven, suenan, huelen, saben y se sienten<br/>•  "
     "Responder preguntas sencillas</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Daily Routine</b> follows "
     "a day from waking up to going to bed.<br/><br/>Children visit the rooms of the day to find what belongs there, "
     "such as a toothbrush in the bathroom and a pillow in the bedroom, put together picture puzzles, and use the word "
     "machine and story maker to talk about what they do each day.<br/><br/></font><font size='18'><b>CURRICULUM "
     "GOALS</b></font><br/><font size='14'>•  Name the things we do every day<br/>•  Put the parts of a day in "
     "order<br/>•  Link rooms to what happens in them<br/>•  Build healthy habits</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>La rutina "
     "diaria</b> "
     "acompaña un día entero, desde que nos levantamos hasta que nos acostamos.<br/><br/>Los niños visitan las "
     "habitaciones del día para encontrar lo que hay en cada una, como el cepillo de dientes en el baño o la almohada "
     "en el dormitorio, montan puzles y usan la máquina de palabras y el creador de cuentos para hablar de lo que "
     "hacen cada día.<br/><br/></font><font size='18'><b>OBJETIVOS CURRICULARES</b></font><br/><font size='14'>•  "
     "Nombrar lo que hacemos cada día<br/>•  Ordenar los momentos del día<br/>•  Relacionar cada habitación con lo que "
     "pasa en ella<br/>•  Crear hábitos saludables</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Flat Shapes</b> "
     "introduces circles, squares, triangles and rectangles.<br/><br/>Children trace shapes with a finger, fill a "
     "building by sorting shapes into the right places, catch falling shapes, and drag concept pictures into the math "
     "machine to watch short videos about each shape.<br/><br/></font><font size='18'><b>CURRICULUM "
     "GOALS</b></font><br/><font size='14'>•  Name and recognize flat shapes<br/>•  Trace shapes with control<br/>•  "
     "Sort shapes by their form<br/>•  Find shapes in the world around them</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>Las figuras "
     "planas</b> "
     "presenta círculos, cuadrados, triángulos y rectángulos.<br/><br/>Los niños repasan formas con el dedo, completan "
     "un edificio colocando cada forma en su sitio, atrapan formas que caen y arrastran imágenes a la máquina de las "
     "matemáticas para ver vídeos cortos de cada forma.<br/><br/></font><font size='18'><b>OBJETIVOS "
     "CURRICULARES</b></font><br/><font size='14'>•  Nombrar y reconocer figuras planas<br/>•  Repasar formas con "
     "precisión<br/>•  Clasificar formas<br/>•  Descubrir formas a su alrededor</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Solid Shapes</b> opens a "
     "toy workshop full of cubes, spheres, cones and cylinders.<br/><br/>Children turn each solid around to see it "
     "from every side, unfold it flat, decorate it with stickers and build toys from solids; a cart game and a picture "
     "notebook complete the workshop, and the math machine shows the solids in short videos.<br/><br/></font><font "
     "size='18'><b>CURRICULUM GOALS</b></font><br/><font size='14'>•  Name and recognize solid shapes<br/>•  See how a "
     "solid looks from different sides<br/>•  Link solids to flat shapes<br/>•  Build and create with shapes</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>Los cuerpos "
     "geométricos</b> abre "
     "un taller de juguetes lleno de cubos, esferas, conos y cilindros.<br/><br/>Los niños giran cada cuerpo para "
     "verlo por todos sus lados, lo despliegan, lo decoran con pegatinas y construyen juguetes con ellos; un juego de "
     "carritos y un cuaderno de fotos completan el taller, y la máquina de las matemáticas muestra los cuerpos en "
     "vídeos cortos.<br/><br/></font><font size='18'><b>OBJETIVOS CURRICULARES</b></font><br/><font size='14'>•  "
     "Nombrar y reconocer cuerpos geométricos<br/>•  Ver un cuerpo desde distintos lados<br/>•  Relacionar cuerpos y "
     "figuras planas<br/>•  Construir y crear con formas</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Patterns</b> shows "
     "children how colors and shapes can repeat.<br/><br/>Children paint patterns of their own, help a crane load "
     "boxes in the right pattern, and repeat the color sequences of a lighthouse; the math machine shows patterns in "
     "short videos.<br/><br/></font><font size='18'><b>CURRICULUM GOALS</b></font><br/><font size='14'>•  Recognize a "
     "repeating pattern<br/>•  Continue a pattern<br/>•  Create patterns of their own<br/>•  Remember a "
     "sequence</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>Los "
     "patrones</b> muestra "
     "a los niños cómo se repiten los colores y las formas.<br/><br/>Los niños pintan sus propias series, ayudan a una "
     "grúa a cargar cajas siguiendo la serie correcta y repiten las secuencias de colores de un faro; la máquina de "
     "las matemáticas muestra series en vídeos cortos.<br/><br/></font><font size='18'><b>OBJETIVOS "
     "CURRICULARES</b></font><br/><font size='14'>•  Reconocer una serie que se repite<br/>•  Continuar una "
     "serie<br/>•  Crear sus propias series<br/>•  Recordar una secuencia</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Counting</b> plays with "
     "the numbers from one to ten.<br/><br/>Children play a number piano, count their jumps in a jumping game, tap the "
     "right number in a whack-a-number game and watch a counting video; the math machine shows numbers being "
     "counted.<br/><br/></font><font size='18'><b>CURRICULUM GOALS</b></font><br/><font size='14'>•  Count objects one "
     "by one<br/>•  Recognize the numerals<br/>•  Match a number to a quantity<br/>•  Say the numbers in order</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>Contar</b> "
     "juega "
     "con los números del uno al diez.<br/><br/>Los niños tocan un piano de números, cuentan sus saltos en un juego, "
     "golpean el número correcto en un juego de topos y ven un vídeo para contar; la máquina de las matemáticas "
     "muestra cómo se cuentan las cosas.<br/><br/></font><font size='18'><b>OBJETIVOS "
     "CURRICULARES</b></font><br/><font size='14'>•  Contar objetos uno a uno<br/>•  Reconocer las cifras<br/>•  "
     "Relacionar un número con una cantidad<br/>•  Decir los números en orden</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Adding One</b> takes "
     "children to a fairground where one more rider gets on and one gets off.<br/><br/>On the rides children add one "
     "and take one away, count the cars of a number coaster and the riders on a water slide, and play a board game "
     "whose squares start ride and cannon challenges; the math machine shows adding one in short "
     "videos.<br/><br/></font><font size='18'><b>CURRICULUM GOALS</b></font><br/><font size='14'>•  Add one to a small "
     "number<br/>•  Take one away<br/>•  Count on from a number<br/>•  Solve simple problems in play</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>Sumar "
     "uno</b> lleva "
     "a los niños a una feria donde sube un pasajero más y baja otro.<br/><br/>En las atracciones los niños suman uno "
     "y quitan uno, cuentan los vagones de una montaña rusa de números y los pasajeros de un tobogán de agua, y juegan "
     "a un juego de tablero cuyas casillas abren retos de atracciones y del cañón; la máquina de las matemáticas "
     "muestra cómo sumar uno.<br/><br/></font><font size='18'><b>OBJETIVOS CURRICULARES</b></font><br/><font "
     "size='14'>•  Sumar uno a un número pequeño<br/>•  Quitar uno<br/>•  Seguir contando desde un número<br/>•  "
     "Resolver problemas sencillos jugando</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Sizes and Sorting</b> is "
     "about big, middle-sized and small.<br/><br/>Children dress the characters in clothes of the right size and sort "
     "hats by their size and color; the word machine and math machine show sizes in short videos, and the story maker "
     "lets them mix big and small.<br/><br/></font><font size='18'><b>CURRICULUM GOALS</b></font><br/><font "
     "size='14'>•  Compare sizes: big, medium and small<br/>•  Put things in order by size<br/>•  Sort things into "
     "groups<br/>•  Explain why things go together</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad <b>Tamaños y "
     "orden</b> trata de lo grande, lo mediano y lo pequeño.<br/><br/>Los niños visten a los personajes con ropa de la "
     "talla "
     "adecuada y clasifican sombreros por su tamaño y color; la máquina de las matemáticas muestra tamaños en vídeos "
     "cortos y el creador de cuentos les deja mezclar lo grande y lo pequeño.<br/><br/></font><font "
     "size='18'><b>OBJETIVOS CURRICULARES</b></font><br/><font size='14'>•  Comparar tamaños: grande, mediano y "
     "pequeño<br/>•  Ordenar objetos por tamaño<br/>•  Clasificar objetos en grupos<br/>•  Explicar por qué van "
     "juntos</font>"},
    {"<font size='18'><b>CONTENT OVERVIEW</b></font><br/><font size='14'>In Mippo Kidora, <b>Comparing</b> asks which "
     "has more, which has fewer and which are the same.<br/><br/>Children deliver ice creams and compare how many each "
     "friend gets, and pop balloons after seeing at a glance how many there are; the math machine compares groups in "
     "short videos.<br/><br/></font><font size='18'><b>CURRICULUM GOALS</b></font><br/><font size='14'>•  Compare "
     "groups: more, fewer and the same<br/>•  See small quantities at a glance<br/>•  Use the words of comparing<br/>• "
     " Make fair shares</font>",
     "<font size='18'><b>RESUMEN DE LA UNIDAD</b></font><br/><font size='14'>En Mippo Kidora, la unidad "
     "<b>Comparar</b> "
     "pregunta dónde hay más, dónde hay menos y dónde hay igual.<br/><br/>Los niños reparten helados y comparan "
     "cuántos recibe cada amigo, y explotan globos tras ver de un vistazo cuántos hay; la máquina de las matemáticas "
     "compara grupos en vídeos cortos.<br/><br/></font><font size='18'><b>OBJETIVOS CURRICULARES</b></font><br/><font "
     "size='14'>•  Comparar grupos: más, menos e igual<br/>•  Reconocer cantidades pequeñas de un vistazo<br/>•  Usar "
     "las palabras de comparar<br/>•  Repartir a partes iguales</font>"},
}};

/// The titles of `units`, in capitals, one a line after a heading.
std::string titleList(const char* heading, std::initializer_list<int> units)
{
    // The heading is copied as it stands, so it must bring its own capitals and its own breaks
    // before the first title. With an empty list of units the heading alone is returned.
    std::string text = heading;
    bool first = true;
    // Titles come out in the order of the list, not in the order of the numbers, so the caller
    // decides how they are sorted on the screen.
    for (const int unit : units) {
        // The break goes before each title but the first, so three titles get two breaks and the
        // text has no empty line at its end.
        text += first ? "" : "<br/>";
        first = false;
        // A negative number turns into a huge index through the cast, so at() throws for it just
        // as for a number past the last unit, instead of reading outside the table.
        for (const char c : std::string_view(kApps.at(static_cast<std::size_t>(unit)).name)) {
            // A name may hold a line break; here it becomes a blank so that each unit stays on one
            // line, and a name like "Flat\nShapes" would give "FLAT SHAPES". The inner cast is
            // needed because toupper is undefined for negative values, which a plain char can have
            // for bytes above 127. The work is done byte by byte, so in the default C locale only
            // a to z change, and accented letters in UTF-8 keep their case.
            text += c == '\n' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    return text;
}

}  // namespace

// The order of the test matters: the device is asked for its language only once it is known that
// there is one, so without a device the texts are English. Just the value "es" gives Spanish;
// "en", "fr" or an empty language all read English. The choice is made while the object is built,
// so a later change of the device language needs a new Texts.
Texts::Texts() : _spanish(platform::hasDevice() && platform::device().language() == "es") {}

std::string Texts::no_frontal_camera() const
{
    return pick("A front camera is required for this activity",
                "Es necesaria una c\u00e1mara delantera para esta actividad");
}

// The second of the two messages that handToEngine passes on. It names no option, so it can answer
// for whatever the user has tapped.
std::string Texts::not_available() const
{
    return pick("This option is not available", "Esta opci\u00f3n no est\u00e1 disponible");
}

// The break here is a newline character, while the longer texts of this class use the br tag. Keep
// the kind of break when editing, because a field without html would show a tag as plain letters.
std::string Texts::download_error() const
{
    return pick(
        "There has been an error in the application. \nEnsure your internet connection is working correctly.",
        "Ha ocurrido un error en la aplicaci\u00f3n. \nAseg\u00farate de que la conexi\u00f3n a internet funciona "
        "correctamente.");
}

// Announces the system's permission dialogs, so it has to be shown before they are opened: the
// last sentence speaks of "the following dialogs". Its br tags call for a field with html on.
std::string Texts::permissions_info() const
{
    return pick(
        "Some activities of the Mippo Kidora Apps will need permissions in order to take pictures, use the "
        "microphone and storage pictures in your device.<br><br>Please accept the permissions in the "
        "following dialogs.",
        "Algunas de las actividades de Mippo Kidora necesitarán permisos de usuario para poder obtener "
        "fotografías, usar el micrófono y guardar imágenes en el dispositivo.<br><br>Por favor, acepta los "
        "permisos en los siguientes diálogos.");
}

// The counterpart of permissions_info for when no dialog will follow: it sends the user to the app
// settings instead. The first paragraph is word for word the same in both methods and both
// languages, so a change to one belongs in the other as well.
std::string Texts::permissions_notaskagain() const
{
    return pick(
        "Some activities of the Mippo Kidora Apps will need permissions in order to take pictures, use the "
        "microphone and storage pictures in your device.<br><br>Please go to App Settings in your device to "
        "accept the required permissions.",
        "Algunas de las actividades de Mippo Kidora necesitarán permisos de usuario para poder obtener "
        "fotografías, usar el micrófono y guardar imágenes en el dispositivo.<br><br>Por favor, ve a Ajustes "
        "de Aplicaciones en tu dispositivo para aceptar los permisos requeridos.");
}

// Only the word, without a number or a blank after it; whoever joins a unit number to it must add
// the separator.
std::string Texts::unit() const
{
    return pick("Unit", "Unidad");
}
// A label without a colon, value or unit of measure, so the figure has to come from the caller.
std::string Texts::app_size() const
{
    return pick("Unit size", "Tamaño de la unidad");
}
std::string Texts::more_info() const
{
    return pick("MORE INFO", "MÁS INFO");
}
// The capitals are part of the wording, since nothing here converts the result. The Spanish label
// is a letter longer than the English one, nine against eight, so check a new wording in both
// languages against the room of its button.
std::string Texts::download() const
{
    return pick("DOWNLOAD", "DESCARGAR");
}
std::string Texts::play() const
{
    return pick("PLAY", "JUGAR");
}
// The widest gap among the button words: 9 letters in English and 11 in Spanish. In a box with
// fitWidth set, TextSlots::fill makes such a text smaller until it fits, but not below 0.6 of the
// size asked for, so a much longer word could still overflow.
std::string Texts::uninstall() const
{
    return pick("UNINSTALL", "DESINSTALAR");
}
std::string Texts::cancel() const
{
    return pick("CANCEL", "CANCELAR");
}
// Ends in a blank in both languages, so a text joined to it, such as "40%", reads "Downloading...
// 40%" without a separator of its own. Trimming the literal would glue the two together.
std::string Texts::downloading() const
{
    return pick("Downloading... ", "Descargando... ");
}
std::string Texts::download_complete() const
{
    return pick("Download complete!", "¡Descarga completa! ");
}
// Keeps the same form as downloading, with the dots and the blank at the end, so code that joins
// something to one can treat the other alike.
std::string Texts::installing() const
{
    return pick("Installing... ", "Instalando... ");
}
std::string Texts::installation_complete() const
{
    return pick("Installation complete!", "¡Instalación completa!");
}

// Worded as a yes or no question about a download still under way, so the answer that agrees is
// the one that stops the download. Text for the buttons beside it must be chosen with that in
// mind.
std::string Texts::cancel_alert() const
{
    return pick("Do you want to cancel this unit downloading?", "¿Quieres cancelar la descarga de esta unidad?");
}

// Asks for all units to be deleted and downloaded again, not just the one at hand, so it fits only
// a change that affects every installed unit.
std::string Texts::warning_update_app() const
{
    return pick("Mippo Kidora has been updated. Delete all kidora units and download them again.",
                "Mippo Kidora se ha actualizado. Borra todas las unidades de kidora y descargarlas de nuevo.");
}

std::string Texts::ask_title() const
{
    return pick("ASK YOUR PARENTS", "PREGUNTA A TUS PADRES");
}

// Speaks of removing a unit and nothing else, so a gate in front of another action would need a
// text of its own.
std::string Texts::parental_permission() const
{
    return pick("Parental permission is required for uninstall this unit",
                "Necesitas permiso para desinstalar esta unidad");
}

// Says how to pass the gate but leaves out the question, because ScreenParental makes a new
// multiplication each time it opens. It promises no second try either, in keeping with a panel
// that closes on a wrong answer.
std::string Texts::uninstall_parental_permission() const
{
    return pick("Tap the answer to the question to continue", "Toca la respuesta correcta para continuar");
}

// The Spanish adjectives here and in transversal are feminine plural because they describe
// "habilidades", the word in skills. If that noun is ever replaced, all three texts have to change
// together.
std::string Texts::cognitive() const
{
    return pick("COGNITIVE", "COGNITIVAS");
}
std::string Texts::transversal() const
{
    return pick("TRANSVERSAL", "TRANSVERSALES");
}
// The noun for both cognitive and transversal. It is a separate text because the order differs:
// English puts it after the adjective, Spanish before. The Spanish wording is the only one of the
// three to carry a font tag, so a field for it needs html on even though the English word would do
// without.
std::string Texts::skills() const
{
    return pick("SKILLS", "<font size='30'>HABILIDADES</font>");
}

// The figures in this text are typed by hand and must follow the table of units: fifteen in all,
// eight for English (rows 0 to 7) and seven for math (rows 8 to 14). Adding a unit therefore means
// changing two numbers in each language. "On the left" also ties the wording to a layout with the
// list of units on that side. The two versions place their breaks differently after the greeting,
// so they cannot be compared line by line.
std::string Texts::general_description() const
{
    return pick(
        "<b>Welcome to Mippo Kidora, where learning is play!</b><br/><br/>Mippo the hippo and friends take children "
        "up to six through fifteen units of games, videos and creative activities.<br/>Choose a unit on the left to "
        "see what it holds.<br/><br/>•  Eight units teach English words and topics, from jobs and weather to "
        "feelings and the senses, all <font color='#f15a24'>spoken in clear, friendly voices</font>.<br/><br/>•  "
        "Seven units build early math: shapes, patterns, counting, adding one, sizes and comparing, <b>one small step "
        "at a time</b>, <font color='#f15a24'>always through play</font>.<br/><br/>•  Every unit has a story maker, "
        "and the activities can be played in English or Spanish.",
        "<b>¡Bienvenidos a Mippo Kidora, donde aprender es jugar!</b><br/>El hipopótamo Mippo y sus amigos acompañan "
        "a los niños de hasta seis años por quince unidades de juegos, vídeos y actividades creativas. Elige una "
        "unidad a la izquierda para ver lo que contiene.<br/><br/>•  Ocho unidades enseñan palabras y temas en "
        "inglés, de los oficios y el tiempo a las emociones y los sentidos, <font color='#f15a24'>con voces claras y "
        "cercanas</font>.<br/><br/>•  Siete unidades inician en las matemáticas: formas, series, contar, sumar uno, "
        "tamaños y comparar, <b>paso a paso</b>, <font color='#f15a24'>siempre jugando</font>.<br/><br/>•  Cada "
        "unidad tiene un creador de cuentos, y las actividades se pueden jugar en inglés o en español.");
}

// Returns one row of kDescriptions as marked-up text, so the field that shows it needs html on.
// Valid units are 0 to 14.
std::string Texts::app_description(int unit) const
{
    // The cast makes a negative unit, such as the -1 that stands for no unit in ScreenParental,
    // the largest possible index, well past the 15 rows. Taking the row by reference is enough,
    // since the table lasts as long as the program.
    const UnitWords& words = base::at(kDescriptions, static_cast<std::size_t>(unit), "Texts.app_description()");
    return pick(words.english, words.spanish);
}

// Repeats facts kept elsewhere, so it goes out of date silently: the total of 15 units is typed in
// both languages, and the two lists of topics follow the rows of kDescriptions, jobs to daily
// routine for 0 to 7 and shapes to comparing for 8 to 14. The words in capitals name the sections
// inside a unit and should match what the units show.
std::string Texts::screen2_left_text() const
{
    return pick(
        "Mippo the hippo is a cheerful friend who learns and plays with children up to six years old, together "
        "with Bommi, Drakko, Okki, Rufa and Tamsel.<br/><br/>Mippo Kidora is a suite of educational games: every "
        "unit is a small world of its own, with big buttons that open its activities.<br/><br/>Each unit is divided "
        "into GAMES, VIDEOS, a STORY MAKER, a WORD MACHINE "
        "or a MATH MACHINE, and in some units a JOURNAL, with guides for PARENTS and TEACHERS.<br/><br/>In the "
        "English-language area children hear and use the words of everyday topics: jobs, movement, weather, colors, "
        "feelings, friendship, the senses and the daily routine.<br/><br/>In the math area they discover shapes and "
        "solids, patterns, counting, adding one, sizes and comparing, always by seeing, touching and "
        "playing.<br/><br/>Download the units you want: all 15 units together make a whole year of playful "
        "learning.",
        "El hipopótamo Mippo es un amigo alegre que aprende y juega con niños de dos hasta seis años, junto a Bommi, "
        "Drakko, Okki, Rufa, Tamsel y los demás amigos.<br/><br/>Mippo Kidora es un conjunto de juegos educativos: "
        "cada unidad es un pequeño mundo propio, con un menú de botones grandes que abren sus actividades.<br/><br/>"
        "Cada unidad se divide en JUEGOS, VÍDEOS, un CREADOR DE CUENTOS, una MÁQUINA DE PALABRAS o una MÁQUINA DE "
        "MATEMÁTICAS y, en algunas unidades, un DIARIO, con guías para FAMILIAS y DOCENTES.<br/><br/>En el área de "
        "inglés los niños escuchan y usan las palabras de temas cotidianos: los oficios, el movimiento, el tiempo, "
        "los colores, las emociones, la amistad, los sentidos y la rutina diaria.<br/><br/>En el área de "
        "matemáticas descubren figuras y cuerpos, series, contar, sumar uno, tamaños y comparar, siempre mirando, "
        "tocando y jugando.<br/><br/>Descarga del catálogo las unidades que quieras: las 15 unidades juntas forman "
        "un año entero de aprendizaje a través del juego.");
}

// Lists the eight word units. The numbers are chosen for the order on the screen: by the rows of
// kDescriptions, 3 is Colors, 2 is Weather and Clothes and 7 is Daily Routine. Together with the
// list in screen2_right_bottom_text each number from 0 to 14 appears exactly once; a new unit must
// be added to one of the two or it stays off this screen.
std::string Texts::screen2_right_top_text() const
{
    return titleList(pick("<font size='25'>ENGLISH</font><br/><br/>", "<font size='25'>INGLÉS</font><br/><br/>"),
                     {3, 2, 7, 0, 4, 5, 6, 1});
}

// The seven math units, with Adding One (12) before Counting (11) and Comparing (14) before Sizes
// and Sorting (13). The Spanish heading is set at 22 instead of 25, having 11 letters where the
// English has 5. Its accented capital is typed in the literal, as titleList does not touch the
// heading.
std::string Texts::screen2_right_bottom_text() const
{
    return titleList(pick("<font size='25'>MATHS</font><br/><br/>", "<font size='22'>MATEMÁTICAS</font><br/><br/>"),
                     {8, 9, 10, 12, 11, 14, 13});
}

// Both languages hold the same 14 points in the same order, so a point added to one needs its
// partner at the same place in the other. The breaks stand between the points and none follows the
// last, so a new last point has to bring a break in front of it.
std::string Texts::screen3_left_text() const
{
    return pick(
        "•  Attention and concentration<br/>•  Visual perception<br/>•  Listening and understanding<br/>•  "
        "Memory<br/>•  Vocabulary in English<br/>•  Speaking and naming<br/>•  Counting and number "
        "sense<br/>•  Shapes and space<br/>•  Patterns and sequences<br/>•  Sorting and "
        "classifying<br/>•  Comparing and measuring<br/>•  Reasoning and problem solving<br/>•  Fine motor "
        "skills<br/>•  Creativity and imagination",
        "•  Atención y concentración<br/>•  Percepción visual<br/>•  Escucha y comprensión<br/>•  "
        "Memoria<br/>•  Vocabulario en inglés<br/>•  Expresión oral<br/>•  Conteo y sentido del "
        "número<br/>•  Formas y espacio<br/>•  Series y secuencias<br/>•  Clasificación<br/>•  "
        "Comparación y medida<br/>•  Razonamiento y resolución de problemas<br/>•  Motricidad "
        "fina<br/>•  Creatividad e imaginación");
}

// Six points, each a word in capitals, a colon and a short explanation, in the same order in both
// languages. Some pieces of the literal end in the middle of a point, so the blank before the
// closing quote keeps words such as "taking" and "turns" apart.
std::string Texts::screen3_right_text() const
{
    return pick(
        "•  EMOTIONS: knowing and naming feelings<br/>•  FRIENDSHIP: sharing, helping and taking "
        "turns<br/>•  AUTONOMY: daily habits and self-care<br/>•  CREATIVITY: drawing, painting and "
        "making stories<br/>•  MOVEMENT: body awareness and active play<br/>•  CURIOSITY: exploring the "
        "world with all the senses",
        "•  EMOCIONES: conocer y nombrar lo que sentimos<br/>•  AMISTAD: compartir, ayudar y respetar "
        "turnos<br/>•  AUTONOMÍA: hábitos diarios y cuidado personal<br/>•  CREATIVIDAD: dibujar, pintar "
        "y crear cuentos<br/>•  MOVIMIENTO: conciencia corporal y juego activo<br/>•  CURIOSIDAD: "
        "explorar el mundo con todos los sentidos");
}

// For a unit that is installed but does not open, hence the advice to uninstall it first. That
// step sets it apart from storage_error, where the unit was never installed and downloading again
// is enough.
std::string Texts::open_error() const
{
    return pick("This unit could not be opened. \nUninstall it and download it again.",
                "No se ha podido abrir esta unidad. \nDesinst\u00e1lala y desc\u00e1rgala de nuevo.");
}

// Names two causes, too little space or a device that cannot save at the moment, so the caller
// need not know which one occurred.
std::string Texts::storage_error() const
{
    return pick(
        "This unit could not be installed: the device has not enough free space, or cannot save now. "
        "\nFree some space and download it again.",
        "No se ha podido instalar esta unidad: el dispositivo no tiene espacio libre suficiente o no puede "
        "guardar ahora. \nLibera espacio y desc\u00e1rgala de nuevo.");
}

// Makes a promise to the user: the work is kept and will be saved once there is room. It therefore
// fits only a failure after which the work is still held and the saving is tried again, not one
// where the work is lost.
std::string Texts::save_error() const
{
    return pick(
        "This work could not be saved: the device has no free space, or cannot save now. \nFree some "
        "space: it is kept and will be saved as soon as there is room.",
        "No se ha podido guardar este trabajo: el dispositivo no tiene espacio libre o no puede guardar "
        "ahora. \nLibera espacio: se conserva y se guardar\u00e1 en cuanto haya sitio.");
}

// Gives the engine two of the catalogue's messages as functions instead of finished strings. Call
// it before the engine needs either message; calling it again just replaces the functions with
// equal ones.
void Texts::handToEngine()
{
    // A new Texts is built at each call, so the message follows the language the device has at
    // that moment, not the one it had when the function was handed over. The lambda captures
    // nothing and returns its own string, so no object has to outlive this method.
    velbric::tools::EngineTexts::noFrontalCamera = [] { return Texts().no_frontal_camera(); };
    velbric::tools::EngineTexts::notAvailable = [] { return Texts().not_available(); };
}

}  // namespace kidora::menu
